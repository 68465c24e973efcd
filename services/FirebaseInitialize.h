// Starts the analytics SDK's dependency check once, before the game scene's first frame, and logs the outcome.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"

// Sits in the game scene; one check for each creation. Nothing waits for the check: events logged before it
// completes go to the SDK all the same.
class FirebaseInitialize : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>&) {}

protected:
    void Start() override;
};
