#pragma once
// Registration of scene-file classes, in the class's source file:
//
//   HOLLYFEN_COMPONENT(LevelFinisher, WinDelay, GM, CarFinish);   // names = scene keys
//   HOLLYFEN_OPERATIONS(CLManager, LevelSelect, reset);           // bindable by name
//   HOLLYFEN_REQUIRED(LevelFinisher, GM);                         // must be set in the scene
//   HOLLYFEN_LINT(Success, [](const Success& s, LintReport& r) { ... });
//   HOLLYFEN_RECORD(LevelTalk, Lines, AllowWin);                  // a plain nested record
//   HOLLYFEN_ENUM(Ease, linear, in_quad);                         // names in scene files
//
// Put them in the .cpp, where every type a field refers to is complete.

#include "platform/data/field_codec.h"
#include "platform/data/lint_report.h"
#include "platform/data/type_registry.h"

#define HOLLYFEN_FIELD_ENTRY(cls, f) ::hollyfen::make_field<cls>(#f, &cls::f),
#define HOLLYFEN_OPERATION_ENTRY(cls, op) ::hollyfen::make_operation<cls>(#op, &cls::op),
#define HOLLYFEN_NAME_ENTRY(cls, f) std::string(#f),
#define HOLLYFEN_ENUM_ENTRY(cls, v) std::pair<std::string, int>(#v, static_cast<int>(cls::v)),

#define HOLLYFEN_COMPONENT(cls, ...)                            \
  [[maybe_unused]] static const bool hollyfen_component_##cls = \
      ::hollyfen::register_component<cls>(                      \
          #cls, {HOLLYFEN_FOR_EACH(HOLLYFEN_FIELD_ENTRY, cls, __VA_ARGS__)})
#define HOLLYFEN_OPERATIONS(cls, ...)                            \
  [[maybe_unused]] static const bool hollyfen_operations_##cls = \
      ::hollyfen::register_operations<cls>(                      \
          {HOLLYFEN_FOR_EACH(HOLLYFEN_OPERATION_ENTRY, cls, __VA_ARGS__)})
#define HOLLYFEN_REQUIRED(cls, ...)                                                                \
  [[maybe_unused]] static const bool hollyfen_required_##cls = ::hollyfen::register_required<cls>( \
      {HOLLYFEN_FOR_EACH(HOLLYFEN_NAME_ENTRY, cls, __VA_ARGS__)})
// A class may take lint checks from several files, which a unity build compiles as one: the
// counter keeps their names apart.
#define HOLLYFEN_LINT(cls, fn) HOLLYFEN_LINT_AT(cls, fn, __COUNTER__)
#define HOLLYFEN_LINT_AT(cls, fn, line) HOLLYFEN_LINT_NAMED(cls, fn, line)
#define HOLLYFEN_LINT_NAMED(cls, fn, line)                          \
  [[maybe_unused]] static const bool hollyfen_lint_##cls##_##line = \
      ::hollyfen::register_lint<cls>(fn)
#define HOLLYFEN_RECORD(cls, ...)                                                              \
  [[maybe_unused]] static const bool hollyfen_record_##cls = ::hollyfen::register_record<cls>( \
      #cls, {HOLLYFEN_FOR_EACH(HOLLYFEN_FIELD_ENTRY, cls, __VA_ARGS__)})
#define HOLLYFEN_ENUM(cls, ...)                                                            \
  [[maybe_unused]] static const bool hollyfen_enum_##cls = ::hollyfen::register_enum<cls>( \
      #cls, {HOLLYFEN_FOR_EACH(HOLLYFEN_ENUM_ENTRY, cls, __VA_ARGS__)})
