/*
 * Starts the social sign-in when a share finds none begun, refuses the profile request that
 * carries a state object, and sets the time scale from the engine's visibility.
 */
#include "ads/face_book_manager.h"

#include <stdexcept>

#include "data/player_manager.h"
#include "engine/core/time.h"

void FaceBookManager::GetMyInfo(std::function<void(const std::string&)>, const std::any&) {
    throw std::logic_error("FaceBookManager::GetMyInfo with a state object is not implemented");
}

void FaceBookManager::Share() {
    if (!PlayerManager::Ins().IsFaceBook) PlayerManager::Ins().FackBookInit([] { LocalPlayer().Inquire(); });
}

void FaceBookManager::OnHideEngine(bool shown) {
    Time::SetScale(shown ? 1 : 0);
}
