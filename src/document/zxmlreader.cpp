/*
 * Reads XML with expat, which is loaded at run time, and forwards element starts and ends to a
 * ZXmlHandler. Read creates a parser and puts a ReadState in its user data. The callbacks below
 * share that state to count depth, check attribute sizes, refuse document types and entity
 * declarations, and keep the first reason for stopping. Read feeds the input in chunks and then
 * turns either the stored reason or expat's own error into a ZXmlResult. XmlEscape goes the other
 * way and prepares text for writing.
 */
#include "document/zxmlreader.h"

#include <expat.h>

#include <climits>
#include <cstdio>

#include "document/zexpatlibrary.h"

namespace {

// The loaded library; only called once Read found it loaded.
const ZExpatLibrary& Expat() { return *ZExpatLibrary::Get(); }

// Lives on Read's stack for one parse; expat passes it to every callback as user data.
struct ReadState {
    XML_Parser parser = nullptr;
    ZXmlHandler* handler = nullptr;
    ZXmlStatus status = ZXmlStatus::kOk;
    int depth = 0;
    std::vector<ZXmlAttribute> attributes;

    void Stop(ZXmlStatus why) {
        // Only the first reason is kept; later stops just halt the parser again.
        if (status == ZXmlStatus::kOk) status = why;
        // XML_FALSE makes the stop final; the parse cannot be resumed.
        Expat().StopParser(parser, XML_FALSE);
    }
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& s = *static_cast<ReadState*>(data);
    // Once a stop is recorded, any further callbacks do nothing.
    if (s.status != ZXmlStatus::kOk) return;
    // Depth is raised before the check, so the 65th nested level stops the parse.
    if (++s.depth > ZXmlReader::kMaxDepth) return s.Stop(ZXmlStatus::kTooDeep);
    // The vector is reused for every element to avoid a new allocation each time. Its views point
    // into expat's buffers and are valid only during this call.
    s.attributes.clear();
    for (const XML_Char** a = attributes; a[0] != nullptr && a[1] != nullptr; a += 2) {
        const std::string_view value(a[1]);
        if (value.size() > ZXmlReader::kMaxAttributeBytes) return s.Stop(ZXmlStatus::kValueTooLong);
        s.attributes.push_back(ZXmlAttribute{std::string_view(a[0]), value});
    }
    // A false return from the handler ends the whole parse, not just this element.
    if (!s.handler->StartElement(name, s.attributes)) s.Stop(ZXmlStatus::kStoppedByHandler);
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
    auto& s = *static_cast<ReadState*>(data);
    if (s.status != ZXmlStatus::kOk) return;
    // Keeps depth matched with OnStart, so kMaxDepth limits nesting and not the total number of
    // elements.
    --s.depth;
    if (!s.handler->EndElement(name)) s.Stop(ZXmlStatus::kStoppedByHandler);
}

// No exchange file needs a document type; refusing it at its start leaves no room for entity
// declarations of any kind.
void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<ReadState*>(data)->Stop(ZXmlStatus::kDoctype);
}

void XMLCALL OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                          const XML_Char*, const XML_Char*, const XML_Char*) {
    // Entity declarations get the same status as a document type.
    static_cast<ReadState*>(data)->Stop(ZXmlStatus::kDoctype);
}

}  // namespace

ZXmlResult ZXmlReader::Read(const uint8_t* data, size_t size, ZXmlHandler& handler) {
    ZXmlResult result;
    // The library missing is reported as kMalformed, with the reason in detail.
    if (ZExpatLibrary::Get() == nullptr) {
        result.status = ZXmlStatus::kMalformed;
        result.detail = "the XML library (expat) cannot be loaded";
        return result;
    }
    XML_Parser parser = Expat().ParserCreate(nullptr);
    if (parser == nullptr) {
        result.status = ZXmlStatus::kNoMemory;
        return result;
    }
    ReadState state;
    state.parser = parser;
    state.handler = &handler;
    Expat().SetUserData(parser, &state);
    Expat().SetElementHandler(parser, OnStart, OnEnd);
    Expat().SetStartDoctypeDeclHandler(parser, OnDoctype);
    Expat().SetEntityDeclHandler(parser, OnEntityDecl);
    Expat().SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    // Without an external entity handler expat fetches nothing; the doctype refusal above makes
    // sure no entity reaches it at all.

    // expat takes the input in int-sized pieces.
    constexpr size_t kChunk = size_t(1) << 24;
    size_t offset = 0;
    XML_Status parsed = XML_STATUS_OK;
    // The loop runs at least once, so empty input still gets a final Parse call and expat reports
    // it instead of it passing as Ok.
    do {
        const size_t n = size - offset < kChunk ? size - offset : kChunk;
        const bool last = offset + n == size;
        parsed = Expat().Parse(parser, reinterpret_cast<const char*>(data) + offset, int(n), last ? XML_TRUE : XML_FALSE);
        offset += n;
    } while (parsed == XML_STATUS_OK && offset < size);

    // Read before ParserFree, while the parser still exists.
    result.line = int64_t(Expat().GetCurrentLineNumber(parser));
    // A stop of our own also makes Parse fail, so the stored reason takes priority over expat's
    // error code.
    if (state.status != ZXmlStatus::kOk) {
        result.status = state.status;
    } else if (parsed != XML_STATUS_OK) {
        const XML_Error error = Expat().GetErrorCode(parser);
        result.status = error == XML_ERROR_NO_MEMORY ? ZXmlStatus::kNoMemory : ZXmlStatus::kMalformed;
        if (const XML_LChar* text = Expat().ErrorString(error)) result.detail = text;
    }
    Expat().ParserFree(parser);
    return result;
}

// Only bytes below 0x20 are checked, so UTF-8 sequences pass through byte by byte unchanged.
std::string XmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    // XML 1.0 allows only tab, line feed and carriage return among the controls.
                    if (c == '\t' || c == '\n' || c == '\r') {
                        // Tab, line feed and carriage return become &#9;, &#10; and &#13;. Other
                        // control bytes are dropped.
                        char ref[8];
                        std::snprintf(ref, sizeof(ref), "&#%d;", int(c));
                        out += ref;
                    }
                } else {
                    out.push_back(c);
                }
        }
    }
    return out;
}
