/*
 * Turns the JSON text of an input script into a list of checked events, or into a list of errors
 * and no script. load reads the file and passes its text to parse_text, which passes the parsed
 * document to parse, which runs read_event on each array element. All of them append to the
 * caller's error vector, and parse judges success by whether that vector grew. Checking goes on
 * after most mistakes, so one run can report several.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data/json_file.h"
#include "platform/input/input.h"

namespace hollyfen {

namespace {

using json = nlohmann::json;

// These are both the field names that choose an event's kind and the order in which read_event
// looks for them.
constexpr std::array<std::string_view, 4> kKinds = {"axis", "button", "key", "click"};
constexpr std::array<std::string_view, 7> kFields = {"t",     "axis",  "button", "key",
                                                     "click", "value", "action"};

// Error sink for a single event. It borrows the caller's error list and file name, so it must not
// outlive the parse call; ok turns false at the first error and stays so.
struct EventReader {
  std::vector<LoadError>& errors;
  const std::string& file;
  std::string at;  // "/events/3"
  bool ok = true;

  void error(std::string_view field, std::string message) {
    // An empty field points at the event itself, which suits a missing part. Otherwise "/events/3"
    // with "action" gives "/events/3/action".
    errors.push_back({file, field.empty() ? at : at + "/" + json_pointer_token(std::string(field)),
                      std::move(message)});
    ok = false;
  }
};

std::optional<InputAction> parse_action(std::string_view s) {
  if (s == "press") return InputAction::press;
  if (s == "release") return InputAction::release;
  if (s == "tap") return InputAction::tap;
  return std::nullopt;
}

// Problems that leave the event's kind or target unknown return at once. The others are recorded
// and checking continues, with r.ok deciding at the end.
std::optional<InputEvent> read_event(const json& j, EventReader& r) {
  if (!j.is_object()) {
    r.error("", std::string("expected an event object, found ") + json_kind(j));
    return std::nullopt;
  }
  for (const auto& [field, value] : j.items()) {
    // A misspelt field is refused, not ignored. A button event with "acton" gets two errors: the
    // unknown field, and the missing "action".
    if (std::find(kFields.begin(), kFields.end(), field) == kFields.end()) {
      r.error(field, "unknown field \"" + field +
                         "\" (an event has t, one of axis, button, "
                         "key, click, and value or action)");
    }
  }

  InputEvent e;
  // The contains test must come first, because operator[] on a const json object requires the key
  // to exist.
  if (!j.contains("t")) {
    r.error("", "missing \"t\", the event's time in seconds");
  } else if (const json& t = j["t"]; !t.is_number()) {
    r.error("t", std::string("expected seconds as a number, found ") + json_kind(t));
  } else if (const double v = t.get<double>(); !std::isfinite(v) || v < 0.0) {
    r.error("t", "the time must not be negative");
  } else {
    e.t = v;
  }

  std::vector<std::string_view> kinds;
  for (std::string_view k : kKinds) {
    if (j.contains(k)) kinds.push_back(k);
  }
  if (kinds.empty()) {
    r.error("", "the event needs one of \"axis\", \"button\", \"key\" or \"click\"");
    return std::nullopt;
  }
  // The error points at the second kind in kKinds order, not file order: an event with "click" and
  // "axis" is reported at "click", however it was written.
  if (kinds.size() > 1) {
    r.error(kinds[1], "an event does one thing: it has both \"" + std::string(kinds[0]) +
                          "\" and \"" + std::string(kinds[1]) + "\"");
    return std::nullopt;
  }
  const std::string_view kind = kinds[0];
  const json& target = j[std::string(kind)];
  // The type is tested before get_ref, which throws when the value is not a string.
  if (!target.is_string() || target.get_ref<const std::string&>().empty()) {
    r.error(kind, std::string("expected a name, found ") +
                      (target.is_string() ? "an empty string" : json_kind(target)));
    return std::nullopt;
  }
  const std::string& name = target.get_ref<const std::string&>();
  e.name = name;

  const bool wants_value = kind == "axis";
  const bool wants_action = kind == "button" || kind == "key";
  // A value or action on the wrong kind of event would have no effect when played, so it is
  // reported here.
  if (!wants_value && j.contains("value")) {
    r.error("value", "only axis events take a \"value\"");
  }
  if (!wants_action && j.contains("action")) {
    r.error("action", "only button and key events take an \"action\"");
  }

  if (kind == "axis") {
    e.kind = InputEvent::Kind::axis;
    // Checking the name at load time reports a bad one with its place in the file, before Input
    // could log it as unknown during play.
    if (!Input::has_axis(name)) {
      r.error(kind, "no axis \"" + name +
                        "\" (axes: \"Horizontal\", \"Vertical\", \"Mouse X\", \"Mouse Y\")");
    }
    if (!j.contains("value")) {
      r.error("", "an axis event needs a \"value\"");
    } else if (const json& v = j["value"]; !v.is_number()) {
      r.error("value", std::string("expected a number, found ") + json_kind(v));
    } else {
      e.value = v.get<float>();
      // Tested after narrowing to float, since a number such as 1e300 fits a double but not a
      // float.
      if (!std::isfinite(e.value)) {
        // The order of the two tests matters for NaN, which compares false with both stick limits
        // and would pass the range test.
        r.error("value", "the value must be a finite number");
      } else if (Input::is_stick_axis(name) && (e.value < -1.0f || e.value > 1.0f)) {
        // Input::set_axis would clamp 1.5 to 1 without a word; a script is refused instead. Look
        // axes have no range limit.
        r.error("value", "the stick axes run from -1 to 1");
      }
    }
  } else if (kind == "button" || kind == "key") {
    if (kind == "button") {
      e.kind = InputEvent::Kind::button;
      if (!Input::has_button(name)) {
        r.error(kind, "no button \"" + name + "\" (buttons: \"Jump\", \"Sprint\", \"Fire1\")");
      }
    } else {
      e.kind = InputEvent::Kind::key;
      // Key events keep the parsed Key as well as the name, so playback needs no second lookup.
      if (auto k = parse_key(name)) {
        e.key = *k;
      } else {
        r.error(kind, "no key \"" + name + "\" (keys are named like \"escape\", \"w\", " +
                          "\"left_shift\", \"f11\")");
      }
    }
    if (!j.contains("action")) {
      r.error("", "a " + std::string(kind) + " event needs an \"action\": press, release or tap");
    } else if (const json& a = j["action"]; !a.is_string()) {
      r.error("action", std::string("expected press, release or tap, found ") + json_kind(a));
    } else if (auto action = parse_action(a.get_ref<const std::string&>())) {
      e.action = *action;
    } else {
      r.error("action",
              "expected press, release or tap, found \"" + a.get_ref<const std::string&>() + "\"");
    }
  } else {
    // The target's existence cannot be checked yet, as it is looked up when the event is due.
    e.kind = InputEvent::Kind::click;
  }
  // e may be half filled after an error, so it is discarded here.
  if (!r.ok) return std::nullopt;
  return e;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const nlohmann::json& doc,
                                              std::vector<LoadError>& errors,
                                              const std::string& file) {
  // The caller's list may already hold errors from other files. With 2 on entry, the script is
  // accepted if there are still 2 at the end.
  const size_t before = errors.size();
  if (!doc.is_object()) {
    errors.push_back(
        {file, "", std::string("expected an object with \"events\", found ") + json_kind(doc)});
    return std::nullopt;
  }
  for (const auto& [field, value] : doc.items()) {
    // "generated" names the tool that wrote the file; the game reads nothing from it.
    if (field == "generated") {
      if (!value.is_string()) {
        errors.push_back(
            {file, "/generated", "expected a string naming the tool that wrote the file"});
      }
    } else if (field != "events") {
      errors.push_back(
          {file, "/" + json_pointer_token(std::string(field)),
           "unknown field \"" + field + "\" (a script has only \"events\" and \"generated\")"});
    }
  }
  InputScript script;
  // An empty "events" array is valid and gives a script with nothing to run.
  if (!doc.contains("events")) {
    errors.push_back({file, "", "missing \"events\""});
  } else if (const json& events = doc["events"]; !events.is_array()) {
    errors.push_back(
        {file, "/events", std::string("expected an array of events, found ") + json_kind(events)});
  } else {
    for (size_t i = 0; i < events.size(); ++i) {
      EventReader r{errors, file, "/events/" + std::to_string(i)};
      // Events keep file order and need not be sorted by t. As any error refuses the script, an
      // accepted event's index equals its array position, which playback uses in its log messages.
      if (auto e = read_event(events[i], r)) script.events.push_back(std::move(*e));
    }
  }
  if (errors.size() != before) return std::nullopt;
  return script;
}

std::optional<InputScript> InputScript::parse_text(std::string_view text,
                                                   std::vector<LoadError>& errors,
                                                   const std::string& file) {
  json doc;
  try {
    // json::parse throws on bad text; catching it here turns that into an entry in errors like any
    // other problem.
    doc = json::parse(text);
  } catch (const json::exception& e) {  // parse errors, and numbers too big to hold
    errors.push_back({file, "", std::string("not valid JSON: ") + e.what()});
    return std::nullopt;
  }
  return parse(doc, errors, file);
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& path,
                                             std::vector<LoadError>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back({path.string(), "", "cannot read the input script"});
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file leaves text empty, and parse_text then reports it as invalid JSON.
  text << in.rdbuf();
  return parse_text(text.str(), errors, path.string());
}

}  // namespace hollyfen
