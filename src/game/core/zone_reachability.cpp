#include "game/core/zone_reachability.h"

#include <deque>
#include <string_view>
#include <type_traits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "game/car/car_design.h"
#include "game/car/car_player.h"
#include "game/characters/catch_me.h"
#include "game/characters/switch_player.h"
#include "game/core/checkpoint.h"
#include "game/core/game_manager.h"
#include "game/core/level_enbales_disables.h"
#include "game/core/level_finisher.h"
#include "game/core/position_initiate.h"
#include "game/core/tutorial.h"
#include "game/cutscenes/multiple_cams_scene.h"
#include "game/cutscenes/updated_cut_scene.h"
#include "game/doors/sit_here.h"
#include "game/doors/sit_player.h"
#include "game/frontend/rate_us.h"
#include "game/minigames/atm.h"
#include "game/minigames/chat_box.h"
#include "game/minigames/fail_football.h"
#include "game/minigames/foot_ball.h"
#include "game/minigames/input_scene.h"
#include "game/minigames/play_game.h"
#include "game/minigames/quiz_panel.h"
#include "game/tasks/animation_on_object.h"
#include "game/tasks/animation_on_stay.h"
#include "game/tasks/animation_task.h"
#include "game/tasks/do_the_dance.h"
#include "game/tasks/doctor_check_up.h"
#include "game/tasks/dog_walk.h"
#include "game/tasks/drop_school.h"
#include "game/tasks/kitchen_task.h"
#include "game/tasks/perform_task.h"
#include "game/tasks/pick_dropitem.h"
#include "game/tasks/pick_kids.h"
#include "game/tasks/pick_me.h"
#include "game/tasks/pick_tray.h"
#include "game/tasks/restaurant_order.h"
#include "game/tasks/safai_program.h"
#include "game/tasks/updated_pick.h"
#include "game/tasks/zone_talks.h"
#include "platform/anim/animation_controller.h"
#include "platform/data/event.h"
#include "platform/data/field_codec.h"
#include "platform/data/reflect.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace hollyfen {

// The walk, and what it counts as an edge.
//
// Live at the zone's start: the zone object, its `Level_Enables`, every object of the frame that
// is on when the level starts (outside every zone, or inside this one), the game manager's
// interface groups (play, walking, driving) and the family members set-up can make playable.
// Reaching an object makes it live together with its children that are on themselves; every
// component on a live object then acts, whatever its enabled flag (a switched-off component can
// be switched on again by code the walk does not follow).
//
// Edges, one per thing a component brings up when it is done:
// - the step components: their `Next`, enable lists (main and late), the objects they put on
//   show (dropped items, animated objects, tutorial pictures and OK button, a checkpoint's next
//   point, an input scene's start and end lists, a member put on a start point, a cut scene's
//   start and end lists, its next scene and its chain's last scene's lists, a restaurant
//   order's dish and camera, a cleaning spot's list and next step);
// - a task with `Dialogue`, a restaurant order, a bound call to `Chatting` or to this zone's
// `Statement`, or the
//   game manager's next-line button coming up (the zone listens to it): the zone's talks.
//   Which talk a task opens depends on the order the player meets the tasks, and a task that
//   stays in the scene opens the next talk on each entry, so any opener opens every talk; each
//   line's enable list and checkpoint and each talk's end list are then reached;
// - buttons, toggles, sliders and scroll bars: each bound call. `SetActive` with 1 (or no
//   argument) reaches its object; an operation of a step component makes that component act;
//   an object argument is reached; `StartLevel` brings the daughter up;
// - the car: the seat by it brings up the car-entry button, and getting in (`EnterInCar`)
//   brings up the level's next target marker; the road stops bring up their next step
//   (picking up, dropping off) and the workshop its screen and panels.
// Win-enders: a finish line, a seat with `finish`, a child to catch, a talk whose last line
// allows the win (once the talks are opened), a bound call to the game manager's
// `LevelComplete`, `Success` or `CatchKids`, to the rating panel's `Later` or `RatingDone`, to
// the workshop's `CarPaintOk`, or to a chat box whose table holds a winning line; the mini-games
// that end in a win by themselves once they are up (the cash machine, whose confirm always wins;
// the quiz, which cannot be failed; the dance), and a bound call to the ball's daughter pass
// (the sixth pass wins). The doctor's visit brings up its buttons and panel, the pitch its
// controls, camera and ball. Losers: a fail zone, a bound call to the son's pass (wrong on a
// daughter's turn) or to the game manager's `LevelFail` or `failLevel`.
// Disable lists are not followed: an object once reachable stays so. A component type the walk
// does not know reaches every object its fields name (its behaviour is not followed, so it gets
// the benefit of the doubt), but never wins.

namespace {

template <class... Ts>
[[nodiscard]] bool is_one_of(const Component& c) {
  return ((dynamic_cast<const Ts*>(&c) != nullptr) || ...);
}

// The step components the walk follows by their fields; keep in step with Walk::step_edges.
[[nodiscard]] bool is_step(const Component& c) {
  return is_one_of<LevelFinisher, SitHere, CatchMe, Checkpoint, PerformTask, KitchenTask,
                   PickDropitem, UpdatedPick, PickTray, AnimationTask, AnimationOnObject,
                   AnimationOnStay, InputScene, Tutorial, PositionInitiate, SwitchPlayer, ATM,
                   QuizPanel, DoTheDance, DoctorCheckUp, PlayGame, FootBall, FailFootball,
                   MultipleCamsScene, UpdatedCutScene, RestaurantOrder, SafaiProgram, SitPlayer,
                   PickKids, DropSchool, PickMe, DogWalk, CarDesign>(c);
}

// Components that name objects for reasons other than bringing them up (the game manager names
// every panel of the interface, the rating panel only comes after a win).
[[nodiscard]] bool is_neutral(const Component& c) {
  // The car names every driving level's marker; only getting in brings up this level's.
  return is_one_of<GameManager, LevelEnbalesDisables, ChatBox, RateUs, CarPlayer>(c);
}

[[nodiscard]] std::string label(const SceneObject& o) { return o.id().empty() ? o.path() : o.id(); }

[[nodiscard]] bool chat_box_wins(const ChatBox& chat) {
  for (const LevelNumber& level : chat.Lvl_Num) {
    for (const LevelTalk& talk : level.talk) {
      if (!talk.chatNum.empty() && talk.chatNum.items().back().AllowWin) return true;
    }
  }
  return false;
}

class Walk {
 public:
  explicit Walk(const LevelEnbalesDisables& zone)
      : zone_(zone), scene_(zone.object().scene()), gm_(scene_.find<GameManager>(true)) {
    if (gm_) {
      for (int i = 0; i < gm_->LevelZones.length(); ++i) {
        if (gm_->LevelZones[i].try_get() == &zone.object()) level_ = i;
      }
    }
  }

  ZoneReach run() {
    start_set();
    while (!queue_.empty() && !out_.wins) {
      const SceneObject* o = queue_.front();
      queue_.pop_front();
      live(*o);
    }
    return std::move(out_);
  }

 private:
  void start_set() {
    reach(zone_.object());
    reach_all(zone_.Level_Enables);
    for (const auto& o : scene_.objects()) {
      if (!o || !o->active_in_hierarchy()) continue;
      const LevelEnbalesDisables* owner = enclosing_zone(*o);
      if (!owner || owner == &zone_) reach(*o);
    }
    if (gm_) {
      reach_all(gm_->PlayModeGUI);
      reach_all(gm_->CharacterGUI);
      reach_all(gm_->CarGUI);
      reach(gm_->Mother);
      reach(gm_->Father);
      reach(gm_->Son);
      reach(gm_->Player);
    }
  }

  void reach(const SceneObject& o) {
    if (reached_.insert(&o).second) queue_.push_back(&o);
  }
  template <class T>
  void reach(const Ref<T>& ref) {
    const T* t = ref.try_get();
    if (!t) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
      reach(*t);
    } else {
      reach(t->object());
    }
  }
  template <class T>
  void reach_all(const List<Ref<T>>& refs) {
    for (const Ref<T>& r : refs) reach(r);
  }

  void win() { out_.wins = true; }

  void live(const SceneObject& o) {
    // The zone listens to the shared next-line button from its start on.
    if (gm_ && gm_->NextBtn.try_get() == &o) open_talks();
    for (const Transform* child : o.transform().children()) {
      if (child->object().active_self()) reach(child->object());
    }
    for (const auto& c : o.components()) act(*c);
  }

  void act(const Component& c) {
    if (!acted_.insert(&c).second) return;
    if (const auto* b = dynamic_cast<const Button*>(&c)) {
      calls(b->onClick);
    } else if (const auto* t = dynamic_cast<const Toggle*>(&c)) {
      calls(t->onValueChanged);
    } else if (const auto* bar = dynamic_cast<const ScrollBar*>(&c)) {
      calls(bar->onValueChanged);
    } else if (const auto* slider = dynamic_cast<const Slider*>(&c)) {
      calls(slider->onValueChanged);
      calls(slider->onRelease);
    } else if (is_step(c)) {
      if (stepped_.insert(&c.object()).second) out_.reached_steps.push_back(label(c.object()));
      step_edges(c);
    } else if (!is_neutral(c)) {
      named_objects(c);
    }
  }

  void step_edges(const Component& c) {
    if (dynamic_cast<const LevelFinisher*>(&c)) {
      win();
      return;
    }
    if (const auto* s = dynamic_cast<const SitHere*>(&c)) {
      reach_all(s->Enables);
      if (s->finish) win();
      return;
    }
    if (dynamic_cast<const CatchMe*>(&c)) {
      win();
      return;
    }
    if (const auto* p = dynamic_cast<const Checkpoint*>(&c)) {
      reach(p->nextCheckpoint);
      reach_all(p->EnableObjects);
      return;
    }
    if (const auto* t = dynamic_cast<const PerformTask*>(&c)) {
      reach_all(t->EnableObjects);
      reach_all(t->LateEnableObjects);
      if (t->Dialogue) open_talks();
      return;
    }
    if (const auto* t = dynamic_cast<const KitchenTask*>(&c)) {
      reach_all(t->EnableObjects);
      reach_all(t->LateEnableObjects);
      if (t->Dialogue) open_talks();
      return;
    }
    if (const auto* t = dynamic_cast<const PickDropitem*>(&c)) {
      reach(t->Next);
      reach(t->PickedItem);
      reach(t->DropItem);
      reach_all(t->EnableObjects);
      return;
    }
    if (const auto* t = dynamic_cast<const UpdatedPick*>(&c)) {
      reach(t->Next);
      reach(t->Pickeditem);
      reach(t->DropItem);
      reach_all(t->EnableObjects);
      return;
    }
    if (const auto* t = dynamic_cast<const PickTray*>(&c)) {
      reach(t->Next);
      reach_all(t->EnableObjects);
      return;
    }
    if (const auto* t = dynamic_cast<const AnimationTask*>(&c)) {
      reach(t->Next);
      reach_all(t->Enables);
      for (const animObjs& entry : t->AnimObj) {
        reach(entry.animObj);
        reach_all(entry.EnableObj);
      }
      return;
    }
    if (const auto* t = dynamic_cast<const AnimationOnObject*>(&c)) {
      reach(t->Obj);
      reach_all(t->EnableObjects);
      reach_all(t->LateEnableObjects);
      return;
    }
    if (const auto* t = dynamic_cast<const AnimationOnStay*>(&c)) {
      reach(t->fridgeItems);
      reach(t->doorItems);
      return;
    }
    if (const auto* s = dynamic_cast<const InputScene*>(&c)) {
      reach(s->Camera);
      reach_all(s->EnableSt);
      reach_all(s->EnableEnd);
      if (s->MergeScene) reach(s->MergedScene);
      return;
    }
    if (const auto* t = dynamic_cast<const Tutorial*>(&c)) {
      for (const Ttutorial& step : t->tt) {
        reach(step.Image);
        reach(step.Arrow);
        reach(step.Text);
      }
      reach(t->OkButton);
      return;
    }
    if (const auto* p = dynamic_cast<const PositionInitiate*>(&c)) {
      reach(p->Player);
      return;
    }
    if (const auto* s = dynamic_cast<const SwitchPlayer*>(&c)) {
      reach(s->NextDestination);
      reach_all(s->EnableObjects);
      return;
    }
    if (const auto* atm = dynamic_cast<const ATM*>(&c)) {
      reach(atm->Scanner);
      reach(atm->SelectType);
      reach(atm->EnterAmout);
      win();
      return;
    }
    if (const auto* quiz = dynamic_cast<const QuizPanel*>(&c)) {
      reach(quiz->MainPanel);
      reach_all(quiz->questions);
      if (!quiz->questions.empty()) win();
      return;
    }
    if (const auto* dance = dynamic_cast<const DoTheDance*>(&c)) {
      reach_all(dance->DanceButtons);
      if (dance->DanceButtons.length() >= 5 && dance->Anims.length() >= 5) win();
      return;
    }
    if (const auto* visit = dynamic_cast<const DoctorCheckUp*>(&c)) {
      reach(visit->btn);
      reach(visit->panel);
      reach(visit->sceneBtn);
      return;
    }
    if (const auto* pitch = dynamic_cast<const PlayGame*>(&c)) {
      reach(pitch->Controls);
      reach(pitch->SceneCam);
      reach(pitch->ft);
      return;
    }
    if (const auto* ball = dynamic_cast<const FootBall*>(&c)) {
      reach_all(ball->myButtons);
      reach(ball->Left);
      reach(ball->Right);
      return;
    }
    if (dynamic_cast<const FailFootball*>(&c)) {
      out_.loses = true;
      return;
    }
    // A cut scene brings up its lists, the next scene of its chain and, when skipped, the lists
    // of the chain's last scene.
    if (const auto* s = dynamic_cast<const MultipleCamsScene*>(&c)) {
      cut_scene_edges(*s);
      return;
    }
    if (const auto* s = dynamic_cast<const UpdatedCutScene*>(&c)) {
      reach(s->Camera);
      cut_scene_edges(*s);
      return;
    }
    // The order goes on with the zone's talk.
    if (const auto* r = dynamic_cast<const RestaurantOrder*>(&c)) {
      reach(r->Pizza);
      reach(r->Camera);
      open_talks();
      return;
    }
    // A cleaning spot switches its list on and, on the big cleaning day, brings up its next step.
    if (const auto* s = dynamic_cast<const SafaiProgram*>(&c)) {
      reach_all(s->Enables);
      reach(s->NextDestination);
      return;
    }
    if (dynamic_cast<const SitPlayer*>(&c)) {
      if (gm_) reach(gm_->CarInButton);
      return;
    }
    if (const auto* p = dynamic_cast<const PickKids*>(&c)) {
      reach(p->Next);
      return;
    }
    if (const auto* d = dynamic_cast<const DropSchool*>(&c)) {
      reach(d->nextParticle);
      if (gm_) {
        if (d->SonOut) reach(gm_->Son);
        if (d->DaughterOut) reach(gm_->Daughter);
        if (d->FatherOut) reach(gm_->Father);
        if (d->MotherOut) reach(gm_->Mother);
      }
      return;
    }
    if (const auto* d = dynamic_cast<const CarDesign*>(&c)) {
      reach(d->CarDesignCanvas);
      reach(d->PartsPanel);
      reach(d->CarMergedParts);
      reach(d->Tire);
      return;
    }
  }

  // The marker `EnterInCar` shows in this zone's level, and the checkpoint handed to the car.
  void enter_car(const CarPlayer& car) {
    reach(car.temp);
    const Ref<SceneObject>* marker = nullptr;
    switch (level_) {
      case 17: marker = &car.NextParticle18; break;
      case 27: marker = &car.NextParticle26; break;
      case 28: marker = &car.NextParticle27; break;
      case 29: marker = &car.NextParticle28; break;
      case 31: marker = &car.NextParticle30; break;
      case 32: marker = &car.NextParticle33; break;
      case 36: marker = &car.NextParticle36; break;
      case 39: marker = &car.NextParticle40; break;
      default: break;
    }
    if (marker) reach(*marker);
  }

  template <class Scene>
  void cut_scene_edges(const Scene& s) {
    reach_all(s.EnableSt);
    reach_all(s.EnableEnd);
    if (s.MergeScene) reach(s.MergedScene);
    if (const SceneObject* last = s.LastScene.try_get()) {
      if (const auto* u = last->get_component<UpdatedCutScene>()) {
        reach_all(u->EnableSt);
        reach_all(u->EnableEnd);
      }
    }
  }

  void open_talks() {
    if (talks_open_) return;
    talks_open_ = true;
    for (const LevelTalk& talk : zone_.talk) {
      for (const Dialogues& line : talk.chatNum) {
        reach(line.AfterTalkCheckPoint);
        reach_all(line.ChatEnable);
      }
      reach_all(talk.ChatEndEnable);
      if (!talk.chatNum.empty() && talk.chatNum.items().back().AllowWin) win();
    }
  }

  void calls(const Event& event) {
    for (const BoundCall& b : event.bound) call(b);
  }

  void call(const BoundCall& b) {
    const SceneObject* target = b.target.try_get();
    if (!target) return;
    reach(b.arg.object);
    if (b.operation == "SetActive") {
      if (b.arg.kind == ArgKind::none || b.arg.integer != 0) reach(*target);
      return;
    }
    const Component* c = find_operation_target(*target, b.type, b.operation, nullptr);
    if (!c) return;
    const std::string& op = b.operation;
    if (const auto* gm = dynamic_cast<const GameManager*>(c)) {
      if (op == "LevelComplete" || op == "Success" || op == "CatchKids") {
        win();
      } else if (op == "LevelFail" || op == "failLevel") {
        out_.loses = true;
      } else if (op == "Chatting") {
        open_talks();
      } else if (op == "StartLevel" || op == "DaughterPlayer") {
        reach(gm->Daughter);
      } else if (op == "MotherPlayer") {
        reach(gm->Mother);
      } else if (op == "FatherPlayer") {
        reach(gm->Father);
      } else if (op == "SonPlayer") {
        reach(gm->Son);
      }
      return;
    }
    if (c == &zone_) {
      if (op == "Statement") open_talks();
      return;
    }
    if (const auto* chat = dynamic_cast<const ChatBox*>(c)) {
      for (const LevelNumber& level : chat->Lvl_Num) {
        for (const LevelTalk& talk : level.talk) {
          for (const Dialogues& line : talk.chatNum) reach(line.AfterTalkCheckPoint);
        }
      }
      if (chat_box_wins(*chat)) win();
      return;
    }
    if (dynamic_cast<const RateUs*>(c)) {
      if (op == "Later" || op == "RatingDone") win();
      return;
    }
    if (dynamic_cast<const FootBall*>(c)) {
      act(*c);
      if (op == "FatherToDaughter") win();
      if (op == "FatherToSon") out_.loses = true;
      return;
    }
    if (const auto* car = dynamic_cast<const CarPlayer*>(c)) {
      if (op == "EnterInCar") enter_car(*car);
      return;
    }
    if (const auto* d = dynamic_cast<const CarDesign*>(c)) {
      if (op == "CarPaintOk") {
        win();
        return;
      }
      // The paints come up once the parts are fitted.
      if (op == "CarParts") reach(d->PaintPanel);
    }
    act(*c);
  }

  // Every object a component of an unknown kind names in its fields, found through the
  // fields' scene-file form ("@id", or "@id.Operation" in a bound call).
  void named_objects(const Component& c) {
    const TypeInfo* info = c.type_info();
    if (!info) return;
    WriteContext w;
    for (const FieldInfo& f : info->fields) {
      if (f.write) collect(f.write(&c, w));
    }
  }

  void collect(const nlohmann::json& j) {
    if (j.is_string()) {
      const std::string& text = j.get_ref<const std::string&>();
      if (text.size() < 2 || text[0] != '@') return;
      const std::string_view id = std::string_view(text).substr(1);
      SceneObject* o = scene_.find_by_id(id);
      if (!o && id.find('.') != std::string_view::npos)
        o = scene_.find_by_id(id.substr(0, id.find('.')));
      if (o) reach(*o);
    } else if (j.is_array() || j.is_object()) {
      for (const auto& v : j) collect(v);
    }
  }

  const LevelEnbalesDisables& zone_;
  const Scene& scene_;
  const GameManager* gm_;
  std::deque<const SceneObject*> queue_;
  std::unordered_set<const SceneObject*> reached_;
  std::unordered_set<const SceneObject*> stepped_;
  std::unordered_set<const Component*> acted_;
  int level_ = -1;  // this zone's level number
  bool talks_open_ = false;
  ZoneReach out_;
};

[[nodiscard]] bool holds_step(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (is_step(*c)) return true;
  }
  for (const Transform* child : o.transform().children()) {
    if (holds_step(child->object())) return true;
  }
  return false;
}

[[nodiscard]] std::string zone_name(const LevelEnbalesDisables& zone) {
  if (const GameManager* gm = zone.object().scene().find<GameManager>(true)) {
    for (int i = 0; i < gm->LevelZones.length(); ++i) {
      if (gm->LevelZones[i].try_get() == &zone.object()) return "zone " + std::to_string(i);
    }
  }
  return "zone " + label(zone.object());
}

}  // namespace

HOLLYFEN_LINT(LevelEnbalesDisables, [](const LevelEnbalesDisables& zone, LintReport& report) {
  if (!zone_has_steps(zone)) return;
  const ZoneReach reach = walk_zone(zone);
  if (reach.wins) return;
  std::string steps;
  for (const std::string& s : reach.reached_steps) steps += (steps.empty() ? "" : ", ") + s;
  report.problem("", zone_name(zone) + ": no step chain ends in a win (reached: " +
                         (steps.empty() ? std::string("no step") : steps) + ")");
});

ZoneReach walk_zone(const LevelEnbalesDisables& zone) { return Walk(zone).run(); }

bool zone_has_steps(const LevelEnbalesDisables& zone) {
  if (holds_step(zone.object())) return true;
  for (const Ref<SceneObject>& o : zone.Level_Enables) {
    if (const SceneObject* obj = o.try_get(); obj && holds_step(*obj)) return true;
  }
  return false;
}

}  // namespace hollyfen
