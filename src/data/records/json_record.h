#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// A record is a plain struct that lists its keys once, in order, for reading and for writing:
//
//     void Keys(auto& key) { key("playerId", playerId)("name", name); }
//
// A field is an int, a float, a bool, a text, a record, or a list or an optional of one of these.

/// Thrown by a text that is not JSON and by a value that does not convert.
class UnreadableJson : public std::runtime_error {
    using runtime_error::runtime_error;
};

/// Reads one value of a parsed text into fields. Keys match whatever their case, unknown keys are passed over, and
/// numbers and numeric texts convert both ways. A missing key leaves its field alone; so does null, which a number
/// and a flag do not accept.
class JsonReader {
public:
    /// The reader is valid only during `use`.
    static void Parse(std::string_view text, const std::function<void(const JsonReader&)>& use);

    template <class Field>
    const JsonReader& operator()(std::string_view key, Field& field) const {
        if (const auto member = Member(key)) member->Read(field);
        return *this;
    }

    void Read(int& to) const;
    void Read(float& to) const;
    void Read(bool& to) const;
    void Read(std::string& to) const;
    template <class T>
    void Read(std::optional<T>& to) const {
        if (!IsNull()) Read(to.emplace());
    }
    template <class T>
    void Read(std::vector<T>& to) const {
        if (!IsNull()) ForEach([&](const JsonReader& element) { element.Read(to.emplace_back()); });
    }
    template <class Record>
    void Read(Record& to) const {
        if (!IsNull()) to.Keys(*this);
    }

    /// Whether the value is written as the field's own kind, with nothing to convert: a number for a number, a text
    /// for a text, true or false for a flag, and a list of these for a list.
    bool IsKindOf(const int&) const { return IsNumber(); }
    bool IsKindOf(const float&) const { return IsNumber(); }
    bool IsKindOf(const bool&) const;
    bool IsKindOf(const std::string&) const;
    template <class T>
    bool IsKindOf(const std::vector<T>&) const {
        bool all = IsList();
        if (all) ForEach([&](const JsonReader& element) { all = all && element.IsKindOf(T{}); });
        return all;
    }

    std::optional<JsonReader> Member(std::string_view key) const;
    bool IsNull() const;
    /// A text as it is; anything else as indented JSON.
    std::string Written() const;

private:
    explicit JsonReader(const nlohmann::json& value) : value(&value) {}
    void ForEach(const std::function<void(const JsonReader&)>& use) const;
    bool IsNumber() const;
    bool IsList() const;

    const nlohmann::json* value;
};

/// Writes the fields of a flat record as one compact object. An optional that is not set is written as null.
class JsonWriter {
public:
    template <class Field>
    JsonWriter& operator()(std::string_view key, const Field& field) {
        if (!members.empty()) members += ',';
        members += Written(key) + ':' + Written(field);
        return *this;
    }

    std::string Finish() const { return '{' + members + '}'; }

private:
    static std::string Written(int value);
    static std::string Written(float value);
    static std::string Written(std::string_view value);
    template <class T>
    static std::string Written(const std::optional<T>& value) {
        return value ? Written(*value) : "null";
    }

    std::string members;
};

template <class Record>
std::string WriteJson(Record record) {
    JsonWriter writer;
    record.Keys(writer);
    return writer.Finish();
}

/// None unless the whole text can be read as the record.
template <class Record>
std::optional<Record> ReadJson(std::string_view text) {
    std::optional<Record> record;
    try {
        JsonReader::Parse(text, [&](const JsonReader& root) { root.Read(record); });
    } catch (const UnreadableJson&) {
        record.reset();
    }
    return record;
}
