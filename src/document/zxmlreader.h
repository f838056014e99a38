#pragma once
// ZXmlReader: a strict, non-validating XML reader for files from other programs (chart exchange
// files). It is a thin layer over expat that hands each element's start (name and attributes)
// and end to a handler, and refuses what such a file never needs and an attacker would use:
// any document type declaration (so no entity can be declared, internal or external, and nothing
// is ever fetched), nesting deeper than kMaxDepth and attribute values longer than
// kMaxAttributeBytes. expat's own amplification guard stays on as a second line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ZXmlAttribute {
    std::string_view name;
    std::string_view value;
};

class ZXmlHandler {
public:
    virtual ~ZXmlHandler() = default;
    // Names and values are UTF-8 and valid only during the call. Returning false stops the
    // reading with the handler's reason (see ZXmlReader::Read).
    virtual bool StartElement(std::string_view name, const std::vector<ZXmlAttribute>& attributes) = 0;
    virtual bool EndElement(std::string_view name) = 0;
};

enum class ZXmlStatus : int {
    kOk = 0,
    kMalformed,      // not XML, or XML cut short (the error line tells where)
    kDoctype,        // a document type declaration (entities) was present
    kTooDeep,        // nesting deeper than kMaxDepth
    kValueTooLong,   // an attribute value longer than kMaxAttributeBytes
    kStoppedByHandler,
    kNoMemory,
};

struct ZXmlResult {
    ZXmlStatus status = ZXmlStatus::kOk;
    int64_t line = 0;     // where reading stopped (1-based; 0 when unknown)
    std::string detail;   // expat's description of a malformed document (English)
    bool Ok() const { return status == ZXmlStatus::kOk; }
};

class ZXmlReader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxAttributeBytes = size_t(1) << 20;

    // Reads the whole document. A UTF-8 byte-order mark and the encodings expat knows (UTF-8,
    // UTF-16, ISO-8859-1, US-ASCII) are accepted; line ends of any style are fine.
    static ZXmlResult Read(const uint8_t* data, size_t size, ZXmlHandler& handler);
};

// Text of XML attribute values and character data with the five special characters, and every
// control character (line ends included, so that they survive attribute normalisation), written
// as references.
std::string XmlEscape(std::string_view text);
