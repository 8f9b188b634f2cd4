/*
 * Builds JSON text by appending to one string that nested writers share. A constructor writes the
 * opening bracket and the destructor the closing one, so an inner object or array must be
 * destroyed before its parent writes again. key() and next() put the comma where one is due and
 * hand back the string for the value that follows.
 */
#include "signal/json_writer.h"

#include <cstdio>

namespace lumitrak {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

JsonObject::JsonObject(std::string& out) : out_(out) {
    out_ += '{';
}

JsonObject::~JsonObject() {
    out_ += '}';
}

std::string& JsonObject::key(std::string_view name) {
    if (!first_) {
        out_ += ',';
    }
    first_ = false;
    appendJsonString(out_, name);
    out_ += ':';
    return out_;
}

void JsonObject::member(std::string_view name, bool value) {
    key(name) += value ? "true" : "false";
}

void JsonObject::member(std::string_view name, int value) {
    key(name) += std::to_string(value);
}

void JsonObject::member(std::string_view name, std::string_view value) {
    appendJsonString(key(name), value);
}

// The new object is built directly in the caller's variable, so it closes once, at the end of that
// variable's scope; a discarded result leaves an empty {}.
JsonObject JsonObject::object(std::string_view name) {
    return JsonObject(key(name));
}

JsonArray JsonObject::array(std::string_view name) {
    return JsonArray(key(name));
}

JsonArray::JsonArray(std::string& out) : out_(out) {
    out_ += '[';
}

JsonArray::~JsonArray() {
    out_ += ']';
}

std::string& JsonArray::next() {
    if (!first_) {
        out_ += ',';
    }
    first_ = false;
    return out_;
}

void JsonArray::value(bool value) {
    next() += value ? "true" : "false";
}

void JsonArray::value(int value) {
    next() += std::to_string(value);
}

void JsonArray::value(std::string_view value) {
    appendJsonString(next(), value);
}

JsonObject JsonArray::object() {
    return JsonObject(next());
}

JsonArray JsonArray::array() {
    return JsonArray(next());
}

} // namespace lumitrak
