// The rate button's glue to the store's in-app review: ask for a review flow, launch the rating dialog over
// the game, and log the rating event as soon as the launch has been asked for.
#pragma once

#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "sdk/review/Review.h"

// The rate button of the start menu calls AvaliarJogo; each press runs its own AvaliarJogoRotina.
class ReviewController : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.State("_reviewManager", [](const ReviewController& c) {
             return engine::Json(c._reviewManager != nullptr);
         }).State("_playReviewInfo", [](const ReviewController& c) {
            return c._playReviewInfo ? engine::Json(c._playReviewInfo->token) : engine::Json(nullptr);
        });
        t.Operation("AvaliarJogo", &ReviewController::AvaliarJogo);
    }

    // Starts one run of AvaliarJogoRotina and returns at once; before Start (no manager yet) the run ends at once.
    void AvaliarJogo();

    // The grant of the last successful request while its launch is under way; none otherwise.
    const std::optional<sdk::review::ReviewInfo>& PlayReviewInfo() const { return _playReviewInfo; }

protected:
    void Start() override;

private:
    engine::Routine AvaliarJogoRotina();

    // From the review service of the run, made in Start; none when the run has no review service.
    std::unique_ptr<sdk::review::IReviewManager> _reviewManager;
    std::optional<sdk::review::ReviewInfo> _playReviewInfo;
};
