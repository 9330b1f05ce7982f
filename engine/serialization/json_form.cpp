#include "engine/serialization/json_form.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// Builds the value straight from parser events. Members are appended and repeated names merged
// when the object closes: the ordered map's own insertion searches every member before it, which
// made an object of many members take minutes. As before, a repeated name keeps its first place
// and takes the last value.
class JsonBuilder {
public:
    explicit JsonBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(std::move(value)); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() {
        MergeRepeatedNames(open_.back()->get_ref<Json::object_t&>());
        return Close();
    }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        auto& members = static_cast<Members&>(open_.back()->get_ref<Json::object_t&>());
        member_ = &members.emplace_back(std::move(name), nullptr).second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = engine::Format("not JSON: {0}", e.what());
        return false;
    }

    Json& Value() { return root_; }
    const std::string& Error() const { return error_; }

private:
    using Members = Json::object_t::Container;

    // Sorting places instead of searching on every member keeps this n log n.
    static void MergeRepeatedNames(Json::object_t& object) {
        auto& members = static_cast<Members&>(object);
        if (members.size() < 2) return;
        std::vector<std::size_t> order(members.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&members](std::size_t a, std::size_t b) {
            return members[a].first < members[b].first;
        });
        std::vector<bool> dropped(members.size(), false);
        bool anyDropped = false;
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            const std::size_t first = order[i];
            while (i + 1 < order.size() && members[order[i + 1]].first == members[first].first) {
                ++i;
                members[first].second = std::move(members[order[i]].second);
                dropped[order[i]] = true;
                anyDropped = true;
            }
        }
        if (!anyDropped) return;
        Members kept;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!dropped[i]) kept.emplace_back(members[i].first, std::move(members[i].second));
        }
        members.swap(kept);
    }

    Json* Place() {
        if (open_.empty()) return &root_;
        Json& top = *open_.back();
        if (top.is_array()) return &top.emplace_back();
        return member_;
    }

    bool Put(Json value) {
        *Place() = std::move(value);
        return true;
    }

    bool Open(Json empty) {
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            error_ = engine::Format("JSON nested more than {0} levels deep", maxDepth_);
            return false;
        }
        Json* place = Place();
        *place = std::move(empty);
        open_.push_back(place);
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    int maxDepth_;
    Json root_;
    Json* member_ = nullptr;
    std::vector<Json*> open_;
    std::string error_;
};

}  // namespace

Result<Json> ParseJson(std::string_view text, std::size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) {
        return Failure{
            engine::Format("JSON text of {0} bytes, at most {1}", text.size(), maxBytes)};
    }
    JsonBuilder builder(maxDepth);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return Failure{builder.Error()};
    return std::move(builder.Value());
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
