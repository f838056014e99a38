#pragma once
// A small writer of indented JSON text for the batch mode's reports. Strings go in as UTF-8; bytes
// that are not valid UTF-8 come out as U+FFFD, so the text is always valid JSON whatever a chart
// file holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The string as a JSON string literal with its quotes: quote, backslash and every control
// character escaped, invalid UTF-8 replaced by U+FFFD.
std::string JsonQuote(std::string_view utf8);

class ZJsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the open object.
    void Key(std::string_view name);

    void String(std::string_view utf8);
    void Int(int64_t value);
    // Up to seven significant digits (the precision of the chart's stored counts); a value that
    // is not a finite number is written as null.
    void Number(double value);
    void Bool(bool value);
    void Null();

    // The text so far; complete (with a final line end) once every object and array is closed.
    const std::string& Text() const { return text_; }

private:
    struct Level {
        bool array;
        bool empty;
    };
    void BeforeValue();
    void Open(char bracket, bool array);
    void Close(char bracket);
    void NewLine();

    std::string text_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};
