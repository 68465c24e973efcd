// One rating run: request a review flow, launch it once granted, log "avaliar_jogo", wait for the dialog to go.
#include "services/ReviewController.h"

#include "sdk/Services.h"
#include "services/FirebaseController.h"

// Runs the store's rating flow as a routine that suspends while each operation is pending. Start
// obtains the manager AvaliarJogoRotina depends on; without a review service the routine ends at
// once.
void ReviewController::Start() {
    if (sdk::review::IReviewService* review = sdk::CurrentServices().review) _reviewManager = review->CreateManager();
}

void ReviewController::AvaliarJogo() { StartRoutine(AvaliarJogoRotina()); }

engine::Routine ReviewController::AvaliarJogoRotina() {
    if (!_reviewManager) co_return;
    auto request = _reviewManager->RequestReviewFlow();
    co_await engine::WaitFor(request);
    // A refused request ends the run quietly: no dialog and no event.
    if (!request || request->Result().errorCode != sdk::review::kNoError) co_return;

    _playReviewInfo = request->Result().reviewInfo.value_or(sdk::review::ReviewInfo{});
    auto launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    // Logged at launch, without waiting for the dismissal, so the event does not mean the player
    // rated.
    if (FirebaseController* firebase = FirebaseController::GetInstance())
        firebase->LogFirebaseEvent(firebase->eventoAvaliacao, firebase->paramAvaliacao);
    co_await engine::WaitFor(launch);
    // An info is good for one launch, so the used one is dropped.
    _playReviewInfo.reset();
}
