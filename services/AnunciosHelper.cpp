// Rewarded ads: identifiers and registration at creation, the first request before the first frame, showing,
// the SDK's events brought to the main thread, the reward and the next request.
#include "services/AnunciosHelper.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/Services.h"

namespace ads = sdk::ads;

engine::Ref<AnunciosHelper> AnunciosHelper::instance;
bool AnunciosHelper::assistindoAnuncio = false;

void AnunciosHelper::Correio::Post(std::function<void()> call) {
    std::lock_guard lock(mutex);
    if (fila) fila->Post(std::move(call));
}

engine::Json AnunciosHelper::SlotState(const std::shared_ptr<ads::IRewardedAd>& ad) {
    if (!ad) return nullptr;
    return ad->IsLoaded() ? "loaded" : "not loaded";
}

void AnunciosHelper::Awake() {
    _jogadasRewardAdUnitId = _androidJogadasRewardAdUnitId;
    _ajudaRewardAdUnitId = _androidAjudaRewardAdUnitdId;
    if (_usarTesteIds) {
        _jogadasRewardAdUnitId = _testeJogadasRewardAdUnitId;
        _ajudaRewardAdUnitId = _testeAjudaRewardAdUnitId;
    }
    if (_modoTeste) return;
    if (instance) {
        GetEngine().Destroy(gameObject());
    } else {
        instance = this;
    }
    if (ads::IMobileAds* service = sdk::CurrentServices().ads)
        service->Initialize([](const ads::InitializationStatus&) {});
}

void AnunciosHelperEditorProxy::Awake() {
    if (instance) {
        GetEngine().Destroy(gameObject());
        return;
    }
    instance = this;
    GetEngine().DontDestroyOnLoad(gameObject());
}

void AnunciosHelper::Start() { CriarAnuncios(); }

// Handlers still subscribed to ads that outlive the component post nothing from now on.
void AnunciosHelper::OnDestroy() {
    std::lock_guard lock(_correio->mutex);
    _correio->fila = nullptr;
}

void AnunciosHelper::CriarAnuncios() { RequestRewarded(TipoAnuncioRewarded::JOGADAS); }

void AnunciosHelper::ShowRewardedJogadas() { ShowRewarded(TipoAnuncioRewarded::JOGADAS); }
void AnunciosHelper::ShowRewardedAjuda() { ShowRewarded(TipoAnuncioRewarded::AJUDA); }

bool AnunciosHelper::TemRewarded(TipoAnuncioRewarded tipo) const {
    switch (tipo) {
        case TipoAnuncioRewarded::AJUDA: return rewardedAdAjuda && rewardedAdAjuda->IsLoaded();
        case TipoAnuncioRewarded::JOGADAS: return rewardedAdJogadas && rewardedAdJogadas->IsLoaded();
        default: return false;
    }
}

// No ad starts while no game is running, nor while the comparison that may end it waits: the player would watch
// a whole ad for moves in a game that is over by then.
void AnunciosHelper::ShowRewarded(TipoAnuncioRewarded tipo) {
    if (tipo != TipoAnuncioRewarded::JOGADAS && tipo != TipoAnuncioRewarded::AJUDA) return;
    if (!_memoryGameController || !_memoryGameController->TakesExtraMoves()) return;
    if (!TemRewarded(tipo)) return;
    tipoReward = tipo;
    // The panel covers the game from now, not from the opening: a card tapped in between could start the
    // comparison that ends the game under the ad. A failed show hides it again.
    TogglePanelAssistindoAnuncio(true);
    (tipo == TipoAnuncioRewarded::JOGADAS ? rewardedAdJogadas : rewardedAdAjuda)->Show();
}

bool AnunciosHelper::PodeMostrar(TipoAnuncioRewarded tipo) const {
    return !assistindoAnuncio && _memoryGameController && _memoryGameController->TakesExtraMoves() && TemRewarded(tipo);
}

// A dropped ad keeps its handlers: by then it has been shown, and its close may still be on the way.
void AnunciosHelper::RequestRewarded(TipoAnuncioRewarded tipo) {
    switch (tipo) {
        case TipoAnuncioRewarded::AJUDA:
            if (TemRewarded(tipo)) return;
            rewardedAdAjuda = CreateRewardedAd(_ajudaRewardAdUnitId);
            break;
        case TipoAnuncioRewarded::JOGADAS:
            if (TemRewarded(tipo)) return;
            rewardedAdJogadas = CreateRewardedAd(_jogadasRewardAdUnitId);
            break;
        default: break;
    }
}

template <class Args>
void AnunciosHelper::Subscribe(ads::AdEvent<Args>& event, const std::shared_ptr<ads::IRewardedAd>& ad,
                               void (AnunciosHelper::*handler)(ads::IRewardedAd*, const Args&)) {
    // Runs on the service's worker: it only copies what it captured and posts; the Ref is read on the main thread.
    event.Add([correio = _correio, self = engine::Ref<AnunciosHelper>(this), sender = std::weak_ptr(ad), handler](
                  ads::IRewardedAd&, const Args& args) {
        correio->Post([self, ad = sender.lock(), args, handler] {
            if (AnunciosHelper* helper = self.Get()) (helper->*handler)(ad.get(), args);
        });
    });
}

std::shared_ptr<ads::IRewardedAd> AnunciosHelper::CreateRewardedAd(const std::string& adUnitId) {
    ads::IMobileAds* service = sdk::CurrentServices().ads;
    if (!service) return nullptr;
    {
        std::lock_guard lock(_correio->mutex);
        _correio->fila = &GetEngine().MainThread();
    }
    std::shared_ptr<ads::IRewardedAd> ad = service->CreateRewardedAd(adUnitId);
    if (!ad) return nullptr;
    Subscribe(ad->OnAdLoaded, ad, &AnunciosHelper::HandleRewardedAdLoaded);
    Subscribe(ad->OnAdFailedToLoad, ad, &AnunciosHelper::HandleOnAdFailedToLoad);
    Subscribe(ad->OnAdOpening, ad, &AnunciosHelper::HandleRewardedAdOpening);
    Subscribe(ad->OnAdFailedToShow, ad, &AnunciosHelper::HandleRewardedAdFailedToShow);
    Subscribe(ad->OnUserEarnedReward, ad, &AnunciosHelper::HandleUserEarnedReward);
    Subscribe(ad->OnAdClosed, ad, &AnunciosHelper::HandleRewardedAdClosed);
    ad->LoadAd(ads::AdRequest::Builder().Build());
    return ad;
}

void AnunciosHelper::HandleRewardedAdLoaded(ads::IRewardedAd*, const ads::AdEventArgs&) {
    engine::Log::Info("HandleRewardedAdLoaded event received");
    DisponibilidadeMudou.Raise();
}

// The load is not tried again: the kind stays unavailable, as the dimmed button shows, until the component is
// created again.
void AnunciosHelper::HandleOnAdFailedToLoad(ads::IRewardedAd*, const ads::AdErrorEventArgs& args) {
    engine::Log::Info("HandleFailedToReceiveAd event received with message: " + args.error.message);
    DisponibilidadeMudou.Raise();
}

void AnunciosHelper::HandleRewardedAdOpening(ads::IRewardedAd*, const ads::AdEventArgs&) {
    engine::Log::Info("HandleRewardedAdOpening event received");
    assistindoAnuncio = true;
    TogglePanelAssistindoAnuncio(true);
    AoFecharRewarded.Add<&AnunciosHelper::RewardAdFinalizado>(this);
    DisponibilidadeMudou.Raise();
}

void AnunciosHelper::HandleUserEarnedReward(ads::IRewardedAd*, const ads::Reward&) {
    assistindoAnuncio = false;
    TogglePanelAssistindoAnuncio(false);
    temRecompensa = true;
    AoFecharRewarded.Raise();
    AoFecharRewarded.Remove<&AnunciosHelper::RewardAdFinalizado>(this);
}

void AnunciosHelper::HandleRewardedAdClosed(ads::IRewardedAd*, const ads::AdEventArgs&) {
    engine::Log::Info("HandleRewardedAdClosed event received");
    assistindoAnuncio = false;
    TogglePanelAssistindoAnuncio(false);
    AoFecharRewarded.Raise();
    AoFecharRewarded.Remove<&AnunciosHelper::RewardAdFinalizado>(this);
}

void AnunciosHelper::HandleRewardedAdFailedToShow(ads::IRewardedAd*, const ads::AdErrorEventArgs& args) {
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + args.error.message);
    assistindoAnuncio = false;
    TogglePanelAssistindoAnuncio(false);
    AoFecharRewarded.Raise();
    AoFecharRewarded.Remove<&AnunciosHelper::RewardAdFinalizado>(this);
    DisponibilidadeMudou.Raise();
}

void AnunciosHelper::RewardAdFinalizado() {
    if (temRecompensa) {
        if (tipoReward == TipoAnuncioRewarded::JOGADAS && _memoryGameController)
            _memoryGameController->GanharMaisJogadas();
        temRecompensa = false;
    }
    RequestRewarded(tipoReward);
    tipoReward = TipoAnuncioRewarded::_indefinido;
    DisponibilidadeMudou.Raise();
}

void AnunciosHelper::TogglePanelAssistindoAnuncio(bool assistindo) {
    if (_panelAssistindoAnuncio) _panelAssistindoAnuncio->SetActive(assistindo);
}
