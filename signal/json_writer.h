// Writes JSON into a string, one object or array at a time: each is opened when made and
// closed when it goes out of scope. Texts are UTF-8 and escaped as JSON needs.
#pragma once

#include <string>
#include <string_view>

namespace lumitrak {

class JsonArray;

class JsonObject {
public:
    explicit JsonObject(std::string& out);
    ~JsonObject();
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    void member(std::string_view key, bool value);
    void member(std::string_view key, int value);
    void member(std::string_view key, std::string_view value);
    void member(std::string_view key, const char* value) { member(key, std::string_view(value)); }
    JsonObject object(std::string_view key);
    JsonArray array(std::string_view key);

private:
    std::string& key(std::string_view name);

    std::string& out_;
    bool first_ = true;
};

class JsonArray {
public:
    explicit JsonArray(std::string& out);
    ~JsonArray();
    JsonArray(const JsonArray&) = delete;
    JsonArray& operator=(const JsonArray&) = delete;

    void value(bool value);
    void value(int value);
    void value(std::string_view value);
    void value(const char* value) { this->value(std::string_view(value)); }
    JsonObject object();
    JsonArray array();

private:
    std::string& next();

    std::string& out_;
    bool first_ = true;
};

// TEXT as a JSON string, quotes included.
void appendJsonString(std::string& out, std::string_view text);

} // namespace lumitrak
