/*
 * Keeps a tab's cards in step with its carousel and answers which ware is centred. `Fill` adds the
 * cards, and the carousel's current index then picks one from `camItems`.
 */
#include "screens/shop/shop_shelf.h"

#include "engine/anim/tween.h"

namespace {

constexpr float kSelectedTabY = 300;
constexpr float kIdleTabY = 320;
constexpr float kSlideSeconds = 0.3f;
constexpr int kAxisY = 1;

}  // namespace

void ShopShelf::Add(std::unique_ptr<ShopCard> card, const Ware& ware) {
    carousel->AddItem(*card->shopenhanceView);
    card->UpdateUI(ware);
    // Taken before the card is stored, so it equals the card's place in `camItems`, where
    // `CentredCard` looks it up.
    card->shopenhanceView->index = int(camItems.size());
    camItems.push_back(std::move(card));
}

bool ShopShelf::IsSelected() const {
    return selectedMark->ActiveSelf();
}

void ShopShelf::Select(bool selected) {
    // The mark's active state is the only record of the selection; `IsSelected` reads it back.
    selectedMark->SetActive(selected);
    carousel->Owner().SetActive(selected);
}

void ShopShelf::SlideTab() {
    Tween::LocalMoveAxis(*tab, kAxisY, IsSelected() ? kSelectedTabY : kIdleTabY, kSlideSeconds);
}

const ShopCard* ShopShelf::CentredCard() const {
    return camItems.empty() ? nullptr : camItems.at(carousel->GetCurindex()).get();
}

std::optional<Ware> ShopShelf::Centred() const {
    const ShopCard* card = CentredCard();
    return card ? kind.find(card->Id()) : std::nullopt;
}
