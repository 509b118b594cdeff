/*
 * Keeps the autoplay bot on one level, retrying until it wins, then presses the way on and gives
 * it the next level, one step per before_frame call.
 */
#include "app/attract_player.h"

#include <ostream>

#include "app/autoplay_bot.h"
#include "platform/data/content.h"
#include "platform/log/log.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

AttractPlayer::AttractPlayer(Runtime& runtime, std::ostream& out) : runtime_(runtime), out_(out) {
  const Content* content = runtime.content();
  if (!content) return;
  std::string why;
  auto config = BotConfig::load(content->dir(), why);
  if (!config) {
    runtime.log().warn("attract mode: no bot settings (" + why + "); watching only");
    return;
  }
  level_ = config->authored_first;
  bot_ = std::make_unique<AutoplayBot>(runtime, *config);
  bot_->set_level(level_);
}

// Defined here because the unique_ptr must see the complete AutoplayBot to delete it, and the
// header only declares it.
AttractPlayer::~AttractPlayer() = default;

void AttractPlayer::before_frame() {
  if (!bot_) return;
  const AutoplayBot::Outcome outcome = bot_->tick();
  if (outcome == AutoplayBot::Outcome::playing) return;
  if (outcome == AutoplayBot::Outcome::failed) {
    if (bot_->retry()) out_ << "== level " << level_ << ": failed, trying again ==" << std::endl;
    return;
  }
  const BotConfig& c = bot_->config();
  // With levels 0 to 4, a win at 2 moves on to 3, while a win at 4 goes home and starts again at
  // 0.
  const bool last = level_ >= c.authored_last;
  const bool left = last ? bot_->go_home() : bot_->leave_won_level();
  if (!left) return;  // the panel's buttons are not pressable yet: look again next frame
  out_ << "== level " << level_ << ": won ==" << std::endl;
  level_ = last ? c.authored_first : level_ + 1;
  bot_->set_level(level_);
}

}  // namespace hollyfen
