// Creating the stand-ins, settling them each frame, and turning their screens into UI objects.
#include "app/LocalServices.h"

#include "engine/Log.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Ui.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"

namespace app {

namespace {

constexpr const char* kRootName = "StandIns";

// One stand-in and the objects that show its current screen.
struct ScreenSlot {
    // Not owned: it points into the Impl that also holds the slot.
    sdk::StandIn* standIn;
    std::optional<sdk::StandInScreen> given;  // the stand-in's own screen (its English texts) last shown
    std::optional<sdk::StandInScreen> shown;  // as shown, in the game's language
    engine::Ref<engine::GameObject> object;
};

engine::GameObject* MakeObject(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                               engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* object = engine.CreateObject(name, parent);
    object->Transform().anchoredPosition = position;
    object->Transform().sizeDelta = size;
    return object;
}

void AddLabel(engine::GameObject* object, const std::string& text, float size, engine::Color color, bool bold) {
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetBold(bold);
}

engine::Image* AddImage(engine::GameObject* object, const char* sprite, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    try {
        if (sprite) image->SetSprite(object->GetEngine().Assets().Load<engine::Sprite>(sprite));
    } catch (const engine::AssetError& e) {
        // A sprite that cannot be loaded is only logged; the image stays, with its colour, so the
        // screen can still be used.
        engine::Log::Info(e.what());
    }
    image->SetColor(color);
    return image;
}

// The stand-in's English texts in the game's language, through the game's text table; a text the table does
// not know stays English.
sdk::StandInScreen InGameLanguage(engine::Engine& engine, sdk::StandInScreen screen) {
    const Textos* textos = Textos::GetInstance(engine);
    auto text = [&](ChaveTextos chave, const std::string& english, long n = 0) {
        // "n/a" marks a text that cannot be had, whether the table is absent or lacks the key, and
        // the English text is used instead.
        std::string shown = textos ? textos->ObterTexto(chave, n) : "n/a";
        return shown == "n/a" ? english : shown;
    };
    if (screen.id == "ad") screen.title = text(ChaveTextos::ANUNCIO_TITULO, screen.title);
    if (screen.id == "review") screen.title = text(ChaveTextos::AVALIACAO_TITULO, screen.title);
    // Lines and their ids are parallel lists; a line beyond the ids keeps its English text.
    for (std::size_t i = 0; i < screen.lines.size() && i < screen.lineIds.size(); ++i) {
        const std::string& id = screen.lineIds[i];
        // The countdown is passed as the number for the text, so the translated line changes as
        // the English one does.
        if (id == "reward-in") screen.lines[i] = text(ChaveTextos::RECOMPENSA_EM, screen.lines[i], screen.countdown);
        if (id == "reward-earned") screen.lines[i] = text(ChaveTextos::RECOMPENSA_GANHA, screen.lines[i]);
        if (id == "rate-in-store") screen.lines[i] = text(ChaveTextos::AVALIACAO_FRASE, screen.lines[i]);
    }
    for (auto& button : screen.buttons) {
        if (button.id == "close") button.label = text(ChaveTextos::FECHAR, button.label);
        if (button.id == "not-now") button.label = text(ChaveTextos::AGORA_NAO, button.label);
    }
    return screen;
}

}  // namespace

struct LocalServices::Impl {
    bool stepped;  // the run repeats exactly: the clock moves with the frames
    engine::ManualClock simulated;
    engine::SteadyClock steady;
    std::unique_ptr<sdk::ads::LocalMobileAds> ads;
    std::unique_ptr<sdk::analytics::LocalAnalytics> analytics;
    std::unique_ptr<sdk::review::LocalReview> review;
    std::vector<ScreenSlot> slots;
    engine::Ref<engine::GameObject> root;
};

LocalServices::LocalServices(const Options& options, const std::filesystem::path& dataDir, const engine::Clock* given)
    : _impl(std::make_unique<Impl>()) {
    _impl->stepped = FixedFrameTime(options) > 0;
    // A clock given by the caller wins over both of its own. Pacing still follows the options
    // alone, so a stepped run stays inline even with a given clock.
    const engine::Clock& clock = given            ? *given
                                 : _impl->stepped ? static_cast<const engine::Clock&>(_impl->simulated)
                                                  : _impl->steady;
    const sdk::Pacing pacing = _impl->stepped ? sdk::Pacing::Inline : sdk::Pacing::RealTime;

    sdk::ads::LocalAdsOptions adsOptions;
    adsOptions.mode = options.ads;
    adsOptions.pacing = pacing;
    _impl->ads = std::make_unique<sdk::ads::LocalMobileAds>(clock, adsOptions);

    sdk::analytics::LocalAnalyticsOptions analyticsOptions;
    analyticsOptions.mode = options.analytics;
    analyticsOptions.pacing = pacing;
    _impl->analytics = std::make_unique<sdk::analytics::LocalAnalytics>(clock, dataDir, analyticsOptions);

    sdk::review::LocalReviewOptions reviewOptions;
    reviewOptions.mode = options.review;
    reviewOptions.pacing = pacing;
    _impl->review = std::make_unique<sdk::review::LocalReview>(clock, reviewOptions);

    sdk::CurrentServices() = {_impl->ads.get(), _impl->analytics.get(), _impl->review.get()};
    // Analytics has no screen and so no slot, which is why BeforeFrame settles it separately.
    _impl->slots = {{_impl->ads.get(), {}, {}, {}}, {_impl->review.get(), {}, {}, {}}};
}

LocalServices::~LocalServices() { sdk::CurrentServices() = {}; }

void LocalServices::BeforeFrame(engine::Engine& engine, double deltaTime) {
    // The clock moves first, so that what falls due in this frame is settled in it and drawn by
    // the sync below.
    if (_impl->stepped) _impl->simulated.Advance(deltaTime);
    for (auto& slot : _impl->slots) slot.standIn->Settle();
    _impl->analytics->Settle();
    SyncScreens(engine);
}

// A screen that follows the clock (the ad's countdown) changes its last line when its work is over: it still
// needs the frame that shows the change. The stand-in's screen is compared with the one it gave last, not with
// its translation, which differs for good in Portuguese.
bool LocalServices::Busy() const {
    if (_impl->ads->Busy() || _impl->analytics->Busy() || _impl->review->Busy()) return true;
    for (const auto& slot : _impl->slots)
        if (slot.standIn->Screen() != slot.given) return true;
    return false;
}

void LocalServices::SyncScreens(engine::Engine& engine) {
    if (!_impl->root) {
        engine::GameObject* root = engine.CreateObject(kRootName);
        // The high sorting order puts the screens over the game's canvases, and the root is kept
        // across scene loads so that an open screen survives one.
        root->AddComponent<engine::Canvas>()->SetSortingOrder(100);
        engine.DontDestroyOnLoad(root);
        _impl->root = root;
    }
    for (auto& slot : _impl->slots) {
        std::optional<sdk::StandInScreen> screen = slot.standIn->Screen();
        slot.given = screen;
        if (screen) screen = InGameLanguage(engine, std::move(*screen));
        // Compared after translation, so a change of the game's language alone also rebuilds an
        // open screen.
        if (screen == slot.shown) continue;
        slot.shown = screen;
        if (slot.object) engine.Destroy(slot.object.Get());
        slot.object = nullptr;
        if (!screen) continue;

        // A dark full-screen cover that takes every tap, a panel, the title, the lines and the buttons.
        engine::GameObject* cover = MakeObject(engine, screen->id, _impl->root.Get(), {0, 0}, {0, 0});
        slot.object = cover;
        cover->Transform().anchorMin = {0, 0};
        cover->Transform().anchorMax = {1, 1};
        AddImage(cover, "sprites/ui/white.png", {0.05f, 0.05f, 0.1f, 0.92f});
        engine::GameObject* panel = MakeObject(engine, "Panel", cover, {0, 0}, {900, 1100});
        engine::RectTransform wide = panel->Transform();
        wide.sizeDelta = {900, 1000};  // within a wide canvas's 1080 units of height
        panel->SetWideRect(wide);
        AddImage(panel, "sprites/ui/panel.png", {1, 1, 1, 1});
        AddLabel(MakeObject(engine, "Title", panel, {0, 400}, {800, 140}), screen->title, 72, {0.15f, 0.15f, 0.25f, 1},
                 true);
        // Lines are centred at 230, 120 and 10. The third ends at -40, just above the top of the
        // button row at -45.
        float y = 230;
        for (std::size_t i = 0; i < screen->lines.size(); ++i, y -= 110)
            AddLabel(MakeObject(engine, "Line" + std::to_string(i), panel, {0, y}, {800, 100}), screen->lines[i], 56,
                     {0.2f, 0.2f, 0.3f, 1}, false);

        std::vector<const sdk::StandInButton*> row, stack;
        // The size counts bytes, not letters, so an accented letter in UTF-8 counts as two or
        // more. Both lists point into screen->buttons, which must not change while they are in
        // use.
        for (auto& button : screen->buttons) (button.label.size() <= 3 ? row : stack).push_back(&button);
        // Short labels (the rating's 1 to 5) go in a row of round star buttons, others in a column of wide ones.
        auto addButton = [&](const sdk::StandInButton& b, engine::Vec2 position, engine::Vec2 size, bool round) {
            engine::GameObject* object = MakeObject(engine, b.id, panel, position, size);
            AddImage(object, round ? "sprites/ui/button_round.png" : "sprites/ui/button.png", {1, 1, 1, 1});
            if (round) {
                engine::Image* star = AddImage(MakeObject(engine, "Star", object, {0, 0}, {110, 110}),
                                               "sprites/ui/icon_star.png", {1.0f, 0.8f, 0.2f, 1});
                // The star covers the middle of its button and would otherwise take the taps meant
                // for it.
                star->SetRaycastTarget(false);
            }
            auto* button = object->AddComponent<engine::Button>();
            if (b.id == "close" || b.id == "not-now") object->AddComponent<engine::CancelKey>();
            if (&b == &screen->buttons.front()) object->AddComponent<engine::FocusStart>();
            sdk::StandIn* standIn = slot.standIn;
            std::string id = b.id;
            button->Clicked.Add(this, standIn, [standIn, id] { standIn->Press(id); });
            engine::GameObject* label = MakeObject(engine, "Label", object, {0, 4}, {0, 0});
            label->Transform().anchorMin = {0, 0};
            label->Transform().anchorMax = {1, 1};
            AddLabel(label, b.label, round ? 40 : 56,
                     round ? engine::Color{0.15f, 0.15f, 0.25f, 1} : engine::Color{1, 1, 1, 1}, true);
        };
        const float rowStep = 165;
        // Centres the row on the panel: five buttons stand at -330, -165, 0, 165 and 330, and a
        // single one at 0.
        for (std::size_t i = 0; i < row.size(); ++i)
            addButton(*row[i], {(static_cast<float>(i) - static_cast<float>(row.size() - 1) / 2.0f) * rowStep, -120},
                      {150, 150}, true);
        // Below a row, whose lower edge is at -195, the column starts at -330 with its top at
        // -250. Without a row it moves up to -150.
        y = row.empty() ? -150 : -330;
        for (auto* b : stack) {
            addButton(*b, {0, y}, {600, 160}, false);
            y -= 190;
        }
    }
}

}  // namespace app
