// The game's glue to the mobile ads service: rewarded ads for three extra moves (and a help slot), the
// watching-an-ad panel, the reward, and the next ad requested when a showing ends.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/ports/ExtraMovesSink.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "sdk/ads/MobileAds.h"

// The kind of a rewarded ad.
enum class TipoAnuncioRewarded {
    _indefinido = 0,   // no kind: between showings
    JOGADAS = 1,       // three extra moves
    AJUDA = 2,         // help: its own slot and ad unit; grants nothing
    _ultimaChave = 3,  // end marker, never a kind
};

// One lives in the game scene: the "+3 Moves" button calls ShowRewardedJogadas (a help button would call
// ShowRewardedAjuda). It calls GanharMaisJogadas of the flow controller when a moves reward has been earned.
// The ads service raises its events on its own worker thread; they are handed to the engine's main-thread queue
// and handled there, so every handler and everything below runs on the main thread.
class AnunciosHelper : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_memoryGameController", &AnunciosHelper::_memoryGameController)
            .Field("_panelAssistindoAnuncio", &AnunciosHelper::_panelAssistindoAnuncio)
            .Field("_jogadasRewardAdUnitId", &AnunciosHelper::_jogadasRewardAdUnitId)
            .Field("_ajudaRewardAdUnitId", &AnunciosHelper::_ajudaRewardAdUnitId)
            .Field("_androidJogadasRewardAdUnitId", &AnunciosHelper::_androidJogadasRewardAdUnitId)
            .Field("_androidAjudaRewardAdUnitdId", &AnunciosHelper::_androidAjudaRewardAdUnitdId)
            .Field("_iosJogadasRewardAdUnitId", &AnunciosHelper::_iosJogadasRewardAdUnitId)
            .Field("_iosAjudaRewardAdUnitId", &AnunciosHelper::_iosAjudaRewardAdUnitId)
            .Field("_usarTesteIds", &AnunciosHelper::_usarTesteIds)
            .Field("_testeJogadasRewardAdUnitId", &AnunciosHelper::_testeJogadasRewardAdUnitId)
            .Field("_testeAjudaRewardAdUnitId", &AnunciosHelper::_testeAjudaRewardAdUnitId)
            .Field("_modoTeste", &AnunciosHelper::_modoTeste)
            .BoundEvent("AoFecharRewarded", &AnunciosHelper::AoFecharRewarded);
        t.State("rewardedAdJogadas", [](const C& c) { return SlotState(c.rewardedAdJogadas); })
            .State("rewardedAdAjuda", [](const C& c) { return SlotState(c.rewardedAdAjuda); })
            .State("temRecompensa", &AnunciosHelper::temRecompensa)
            .State("tipoReward", &AnunciosHelper::tipoReward)
            .State("assistindoAnuncio", [](const C&) { return engine::Json(assistindoAnuncio); });
        t.Operation("ShowRewardedJogadas", &AnunciosHelper::ShowRewardedJogadas)
            .Operation("ShowRewardedAjuda", &AnunciosHelper::ShowRewardedAjuda);
    }

    // The registered helper; none before the first one or once it is destroyed (e.g. with its scene).
    static AnunciosHelper* GetInstance() { return instance.Get(); }
    // True from the opening of a rewarded ad until the first end signal of that showing.
    static bool AssistindoAnuncio() { return assistindoAnuncio; }

    void ShowRewardedJogadas();
    void ShowRewardedAjuda();
    // Shows the loaded ad of the kind; does nothing for another kind, while that slot's ad is not loaded, or
    // while the flow controller takes no extra moves.
    virtual void ShowRewarded(TipoAnuncioRewarded tipo);
    // Whether ShowRewarded would show an ad of the kind now: one is loaded, none is on screen, and the game takes
    // extra moves (it runs, and no comparison that may end it waits).
    bool PodeMostrar(TipoAnuncioRewarded tipo) const;
    // Raised when an ad loads, fails to load, opens or ends: PodeMostrar may have changed.
    engine::Event<> DisponibilidadeMudou;

    // Raised at each end signal of a showing (reward earned, closed, failed to show), so up to twice a showing.
    // A scene may bind calls to it as to a button's click; the game scene binds none.
    engine::SceneEvent<> AoFecharRewarded;
    std::shared_ptr<sdk::ads::IRewardedAd> rewardedAdJogadas;  // none until the first request
    std::shared_ptr<sdk::ads::IRewardedAd> rewardedAdAjuda;    // none until the first request
    bool temRecompensa = false;                                // a reward was earned and has not been granted yet
    TipoAnuncioRewarded tipoReward = TipoAnuncioRewarded::_indefinido;  // the kind of the showing under way

protected:
    // The creation step: chooses the ad unit identifiers, registers the instance, initializes the ads service.
    void Awake() override;
    // CriarAnuncios: the first extra-moves ad starts loading.
    void Start() override;
    void OnDestroy() override;

    static engine::Ref<AnunciosHelper> instance;
    static bool assistindoAnuncio;

private:
    // What the ads' handlers on the service's worker may reach: the engine's main-thread queue, until the
    // component goes. Shared with every handler the component subscribed.
    struct Correio {
        std::mutex mutex;
        engine::MainThreadQueue* fila = nullptr;  // none once the component is destroyed
        void Post(std::function<void()> call);
    };

    static engine::Json SlotState(const std::shared_ptr<sdk::ads::IRewardedAd>& ad);

    void CriarAnuncios();
    bool TemRewarded(TipoAnuncioRewarded tipo) const;
    void RequestRewarded(TipoAnuncioRewarded tipo);
    std::shared_ptr<sdk::ads::IRewardedAd> CreateRewardedAd(const std::string& adUnitId);
    void RewardAdFinalizado();
    void TogglePanelAssistindoAnuncio(bool assistindo);

    // Subscribes `handler` to `event` of `ad` through the main-thread queue.
    template <class Args>
    void Subscribe(sdk::ads::AdEvent<Args>& event, const std::shared_ptr<sdk::ads::IRewardedAd>& ad,
                   void (AnunciosHelper::*handler)(sdk::ads::IRewardedAd*, const Args&));

    void HandleRewardedAdLoaded(sdk::ads::IRewardedAd* sender, const sdk::ads::AdEventArgs& args);
    void HandleOnAdFailedToLoad(sdk::ads::IRewardedAd* sender, const sdk::ads::AdErrorEventArgs& args);
    void HandleRewardedAdOpening(sdk::ads::IRewardedAd* sender, const sdk::ads::AdEventArgs& args);
    void HandleRewardedAdFailedToShow(sdk::ads::IRewardedAd* sender, const sdk::ads::AdErrorEventArgs& args);
    void HandleUserEarnedReward(sdk::ads::IRewardedAd* sender, const sdk::ads::Reward& args);
    void HandleRewardedAdClosed(sdk::ads::IRewardedAd* sender, const sdk::ads::AdEventArgs& args);

    engine::Ref<ExtraMovesSink> _memoryGameController;
    engine::Ref<engine::GameObject> _panelAssistindoAnuncio;  // covers the game from the show until its end
    std::string _jogadasRewardAdUnitId;                       // working identifiers, chosen in the creation step
    std::string _ajudaRewardAdUnitId;
    std::string _androidJogadasRewardAdUnitId;
    std::string _androidAjudaRewardAdUnitdId;
    std::string _iosJogadasRewardAdUnitId;  // not read by this build
    std::string _iosAjudaRewardAdUnitId;    // not read by this build
    bool _usarTesteIds = false;             // the test identifiers replace the platform's
    std::string _testeJogadasRewardAdUnitId;
    std::string _testeAjudaRewardAdUnitId;
    bool _modoTeste = false;  // registers nothing and does not initialize the ads service
    std::shared_ptr<Correio> _correio = std::make_shared<Correio>();
};

// A variant for editor runs: keeps the first instance alive across scene loads and leaves the identifiers and
// the ads service alone.
// It has the helper's fields.
class AnunciosHelperEditorProxy : public AnunciosHelper {
protected:
    void Awake() override;
};
