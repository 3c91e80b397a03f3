// One JSON object on one line, built field by field, as the trace writes
// its events. Texts are code page 1251 and come out as UTF-8 JSON strings.
//
//   JsonLine event;
//   event.Text("event", "statement").Number("line", 12).Flag("taken", true);
//   sink(event.Line());   // {"event":"statement","line":12,"taken":true}\n
#pragma once

#include <string>
#include <string_view>

namespace vesk::workbench {

// A JSON string of a code page 1251 text, quotes included.
std::string JsonText(std::string_view cp1251);
// The same of a UTF-8 text.
std::string JsonUtf8Text(std::string_view utf8);

class JsonLine {
 public:
  JsonLine& Text(std::string_view key, std::string_view cp1251) { return Raw(key, JsonText(cp1251)); }
  JsonLine& Number(std::string_view key, long long value) { return Raw(key, std::to_string(value)); }
  JsonLine& Flag(std::string_view key, bool value) { return Raw(key, value ? "true" : "false"); }
  // A value already in JSON (an array, an object). Keys, like texts, are
  // code page 1251.
  JsonLine& Raw(std::string_view key, std::string_view json) {
    text_ += text_.size() > 1 ? ',' : '{';
    text_ += JsonText(key);  // a key may be a name of the data set (code page 1251)
    text_ += ':';
    text_ += json;
    return *this;
  }
  // The object: on one line, ended by LF when `line_end`.
  std::string Object(bool line_end = false) const {
    std::string done = text_.empty() ? std::string("{") : text_;
    done += '}';
    if (line_end) done += '\n';
    return done;
  }
  std::string Line() const { return Object(true); }

 private:
  std::string text_;
};

// A JSON array of the given JSON values.
template <typename Values, typename ToJson>
std::string JsonArray(const Values& values, ToJson to_json) {
  std::string text = "[";
  for (const auto& value : values) {
    if (text.size() > 1) text += ',';
    text += to_json(value);
  }
  return text + "]";
}

}  // namespace vesk::workbench
