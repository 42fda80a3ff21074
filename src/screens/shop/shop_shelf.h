#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/ui/enhance_scroll_view.h"
#include "screens/shop/shop_card.h"

/// One tab of the shop: its button and its carousel of cards.
class ShopShelf {
public:
    explicit ShopShelf(const WareKind& kind) : kind(kind) {}

    /// Makes a `Card` from a copy of `model` for each ware that is listed.
    template <class Card>
    void Fill(SceneObject& model) {
        for (const Ware& ware : kind.listed()) {
            Add(std::make_unique<Card>(model.Clone(model.Parent()), carousel->Owner()), ware);
        }
        carousel->InitScroll();
    }

    bool IsSelected() const;
    void Select(bool selected);
    /// The selected tab hangs lower.
    void SlideTab();

    /// Null on an empty shelf.
    const ShopCard* CentredCard() const;
    /// The centred card's row as the table has it now.
    std::optional<Ware> Centred() const;

    const WareKind& kind;
    Ref<EnhanceScrollView> carousel;
    Ref<SceneObject> tab;
    Ref<SceneObject> selectedMark;

private:
    void Add(std::unique_ptr<ShopCard> card, const Ware& ware);

    std::vector<std::unique_ptr<ShopCard>> camItems;
};
