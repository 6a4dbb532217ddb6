// An object the engine hands the page as JSON, written from one table of its
// fields: each row names a field, says how its value is written and gives
// its TypeScript type, so the page's interface for the object is generated
// from the same row (web/page_side.cpp) and cannot drift from what is
// written. A field taken straight from a struct member gets its type from
// the member's: `FieldOf<&Struct::member>("name")`.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "web/json_text.h"

namespace velmor::web {

template <class Source>
struct JsonField {
  std::string_view name;
  std::string (*tsType)();
  void (*write)(std::string& json, const Source& source);
};

// Names a struct whose table of fields says how it is written: the table is
// `JsonFields(JsonTag<Struct>)`, declared in this namespace.
template <class T>
struct JsonTag {};

template <class Source>
std::string TsObjectType(std::span<const JsonField<Source>> fields);
template <class Source>
void WriteJsonObject(std::string& json, std::span<const JsonField<Source>> fields, const Source& source);

// How a C++ value is written as JSON, and its TypeScript type: a struct with
// a table of fields as an object.
template <class T>
struct JsonValue {
  static std::string TsType() { return TsObjectType(JsonFields(JsonTag<T>{})); }
  static void Write(std::string& json, const T& value) { WriteJsonObject(json, JsonFields(JsonTag<T>{}), value); }
};

template <>
struct JsonValue<bool> {
  static std::string TsType() { return "boolean"; }
  static void Write(std::string& json, bool value) { json += value ? "true" : "false"; }
};

template <>
struct JsonValue<int> {
  static std::string TsType() { return "number"; }
  static void Write(std::string& json, int value) { json += std::to_string(value); }
};

template <>
struct JsonValue<std::u16string> {
  static std::string TsType() { return "string"; }
  static void Write(std::string& json, std::u16string_view value) { json += JsonString(value); }
};

template <>
struct JsonValue<std::string> {
  static std::string TsType() { return "string"; }
  static void Write(std::string& json, std::string_view value) { json += JsonString(value); }
};

template <class T>
struct JsonValue<std::optional<T>> {
  static std::string TsType() { return JsonValue<T>::TsType() + " | null"; }
  static void Write(std::string& json, const std::optional<T>& value) {
    if (value) {
      JsonValue<T>::Write(json, *value);
    } else {
      json += "null";
    }
  }
};

template <class T>
struct JsonValue<std::vector<T>> {
  static std::string TsType() {
    const std::string element = JsonValue<T>::TsType();
    return element.find('|') == std::string::npos ? element + "[]" : "(" + element + ")[]";
  }
  static void Write(std::string& json, const std::vector<T>& values) {
    json += '[';
    for (const T& value : values) {
      if (json.back() != '[') json += ',';
      JsonValue<T>::Write(json, value);
    }
    json += ']';
  }
};

template <class Source>
void WriteJsonObject(std::string& json, std::span<const JsonField<Source>> fields, const Source& source) {
  json += '{';
  for (const JsonField<Source>& field : fields) {
    if (json.back() != '{') json += ',';
    json += JsonString(field.name);
    json += ':';
    field.write(json, source);
  }
  json += '}';
}

template <class Source>
std::string JsonObject(std::span<const JsonField<Source>> fields, const Source& source) {
  std::string json;
  WriteJsonObject(json, fields, source);
  return json;
}

// The object's TypeScript type, `{ name: type; ... }`, one field a line.
template <class Source>
std::string TsObjectType(std::span<const JsonField<Source>> fields) {
  std::string type = "{\n";
  for (const JsonField<Source>& field : fields) {
    std::string fieldType = field.tsType();
    // An object inside goes one step further in.
    for (std::size_t at = fieldType.find('\n'); at != std::string::npos; at = fieldType.find('\n', at + 3)) {
      fieldType.replace(at, 1, "\n  ");
    }
    type += "  " + std::string(field.name) + ": " + fieldType + ";\n";
  }
  return type + "}";
}

template <class Member>
struct MemberOf;
template <class Struct, class Value>
struct MemberOf<Value Struct::*> {
  using StructType = Struct;
  using ValueType = Value;
};

// A field that is the struct member `Member`, under `name`.
template <auto Member>
constexpr JsonField<typename MemberOf<decltype(Member)>::StructType> FieldOf(std::string_view name) {
  using Of = MemberOf<decltype(Member)>;
  return {name, &JsonValue<typename Of::ValueType>::TsType,
          [](std::string& json, const typename Of::StructType& source) {
            JsonValue<typename Of::ValueType>::Write(json, source.*Member);
          }};
}

}  // namespace velmor::web
