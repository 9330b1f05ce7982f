#include "engine/serialization/json_form.h"

#include <algorithm>

#include "engine/runtime/text.h"

namespace engine {

namespace {

// A value from untrusted text, short enough for an error line.
std::string Shown(const Json& value) {
    constexpr std::size_t kShown = 48;
    std::string text = WriteJson(value);
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return text;
}

}  // namespace

Result<Json> ParseJson(std::string_view text, std::size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) {
        return Failure{
            engine::Format("JSON text of {0} bytes, at most {1}", text.size(), maxBytes)};
    }
    bool tooDeep = false;
    const Json::parser_callback_t depthLimit = [&tooDeep, maxDepth](
                                                   int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        Json value = Json::parse(text.begin(), text.end(), depthLimit);
        if (tooDeep) {
            return Failure{engine::Format("JSON nested more than {0} levels deep", maxDepth)};
        }
        return value;
    } catch (const Json::exception& e) {
        return Failure{engine::Format("not JSON: {0}", e.what())};
    }
}

std::string WriteJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonObjectReader::JsonObjectReader(const Json& value, std::string context)
    : value_(value), context_(std::move(context)) {
    if (!value_.is_object()) Fail("is not a JSON object");
}

void JsonObjectReader::Fail(std::string_view problem) {
    if (!error_.empty()) return;
    error_ = engine::Format("{0}: {1}", context_, problem);
}

const Json* JsonObjectReader::Member(std::string_view name) {
    if (!Ok()) return nullptr;
    asked_.emplace_back(name);
    const auto it = value_.find(name);
    if (it == value_.end()) {
        Fail(engine::Format("member \"{0}\" is missing", name));
        return nullptr;
    }
    return &*it;
}

std::string JsonObjectReader::RangeProblem(std::string_view name, const Json& value, long long min,
                                           unsigned long long max) {
    if (value.is_number_integer()) {
        return engine::Format("member \"{0}\" is out of range {1} to {2}: {3}", name, min, max,
                              Shown(value));
    }
    return engine::Format("member \"{0}\" is not a whole number: {1}", name, Shown(value));
}

void JsonObjectReader::Boolean(std::string_view name, bool& out) {
    const Json* member = Member(name);
    if (member == nullptr) return;
    if (!member->is_boolean()) {
        Fail(engine::Format("member \"{0}\" is not true or false: {1}", name, Shown(*member)));
        return;
    }
    out = member->get<bool>();
}

void JsonObjectReader::OptionalText(std::string_view name, std::optional<std::string>& out,
                                    std::size_t maxBytes) {
    if (!Ok()) return;
    asked_.emplace_back(name);
    const auto it = value_.find(name);
    if (it == value_.end() || it->is_null()) {
        out.reset();
        return;
    }
    if (!it->is_string()) {
        Fail(engine::Format("member \"{0}\" is not a text: {1}", name, Shown(*it)));
        return;
    }
    const auto& text = it->get_ref<const std::string&>();
    if (text.size() > maxBytes) {
        Fail(engine::Format("member \"{0}\" has {1} bytes, at most {2}", name, text.size(),
                            maxBytes));
        return;
    }
    out = text;
}

const Json* JsonObjectReader::Array(std::string_view name, std::size_t minCount,
                                    std::size_t maxCount) {
    const Json* member = Member(name);
    if (member == nullptr) return nullptr;
    if (!member->is_array()) {
        Fail(engine::Format("member \"{0}\" is not an array: {1}", name, Shown(*member)));
        return nullptr;
    }
    const std::size_t count = member->size();
    if (count < minCount || count > maxCount) {
        if (minCount == maxCount) {
            Fail(engine::Format("member \"{0}\" has {1} entries, expected {2}", name, count,
                                maxCount));
        } else {
            Fail(engine::Format("member \"{0}\" has {1} entries, expected {2} to {3}", name, count,
                                minCount, maxCount));
        }
        return nullptr;
    }
    return member;
}

bool JsonObjectReader::Finish() {
    if (!Ok()) return false;
    for (const auto& [key, value] : value_.items()) {
        if (std::find(asked_.begin(), asked_.end(), key) == asked_.end()) {
            Fail(engine::Format("unknown member {0}", Shown(Json(key))));
            return false;
        }
    }
    return true;
}

}  // namespace engine
