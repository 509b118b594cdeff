#include "game/core/t_text.h"

#include "game/core/required_component.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(T_Text, Statement, MyText, clip);
HOLLYFEN_REQUIRED(T_Text, MyText);

namespace {

// Length of the UTF-8 sequence that starts with `lead`, so a letter is never cut in half.
size_t sequence_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void T_Text::start() { start_routine(Type()); }

Routine T_Text::Type() {
  const std::string text = Statement;
  for (size_t i = 0; i < text.size();) {
    const size_t n =
        std::min(sequence_length(static_cast<unsigned char>(text[i])), text.size() - i);
    MyText->text += text.substr(i, n);
    i += n;
    ButtonClick();
    co_await wait(0.06f);
  }
}

// The key click plays whatever the sound setting: the typing is part of the story.
void T_Text::ButtonClick() { required_component<AudioSource>(*this).play_one_shot(clip, 0.8f); }

}  // namespace hollyfen
