#include "game/frontend/share.h"

#include "platform/data/reflect.h"
#include "platform/device/device.h"

namespace hollyfen {

HOLLYFEN_COMPONENT(Share, subject, body);
HOLLYFEN_OPERATIONS(Share, andriosTxtsharing);

namespace {

// The store's details page and the app's store id (the same id the rating link uses); a scene
// may set another body.
constexpr const char* kStoreDetailsPage = "https://play.google.com/store/apps/details?id=";
constexpr const char* kGameBundle = "com.quillmarsh.hollyfen";

}  // namespace

Share::Share()
    : subject("Check outr our game Hollyfen"), body(std::string(kStoreDetailsPage) + kGameBundle) {}

void Share::andriosTxtsharing() { start_routine(ShareText()); }

Routine Share::ShareText() {
  // The sheet opens over a finished frame, so the button's pressed look is not frozen under it.
  co_await end_of_frame();
  co_await end_of_frame();
  // The device turns the two into the platform's send action ("Share Via" chooser): the
  // subject travels as the subject, the link alone as the text.
  device().share(subject, body);
}

}  // namespace hollyfen
