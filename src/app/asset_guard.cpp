#include "app/asset_guard.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/engine.h"

AssetGuard::AssetGuard() {
    Resources::OnBroken([this](const std::string& error) {
        // Later ones are those that placed it, and fail with it.
        if (broken) return;
        broken = error;
        Log::SetSink([](LogLevel, std::string_view) {});
        Log::Error(error);  // For the hook, which reports it to the game server.
        Engine::Quit();
    });
}

AssetGuard::~AssetGuard() {
    Resources::OnBroken(nullptr);
}
