/*
 * Keeps one overlay alive across scene loads and picks its visible panel from two sources: the
 * scene loader's events and a per-frame look at the service message. Awake settles which instance
 * stays and subscribes it. Each finished load drops the adopted message, and Update then looks for
 * the next one to adopt. Loader progress is displayed only while a message is adopted.
 * m_IsServerError stops Update until a retry, a disable or a later normal load clears it.
 */
#include "game/shell/LoadingScreenController.h"

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/World.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/SceneLoader.h"

using Brenk::Scenes;

LoadingScreenController* LoadingScreenController::Instance(Engine::World& world) {
    std::vector<LoadingScreenController*> screens;
    world.FindObjectsOfType<LoadingScreenController>(screens, true);
    // A copy waiting for its destruction can still be in the list, so it is passed over here by
    // the same tests as in Awake.
    for (auto* screen : screens)
        if (!screen->isCopy_ && !screen->IsDestroyed() && !screen->GetGameObject().IsDestroying()) return screen;
    return nullptr;
}

void LoadingScreenController::Describe(Engine::FieldVisitor& v) {
    v.Field("m_BadInternet", m_BadInternet).Field("m_Loading", m_Loading).Field("m_Progres", m_Progres);
    v.Field("m_TextParent", m_TextParent).Field("m_Font", m_Font);
    v.Field("m_RetryButton", m_RetryButton).Field("m_QuitButton", m_QuitButton);
}

void LoadingScreenController::SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

void LoadingScreenController::Awake() {
    std::vector<LoadingScreenController*> screens;
    GetWorld().FindObjectsOfType<LoadingScreenController>(screens, true);
    for (auto* other : screens) {
        // An instance that is a copy or on its way out does not count, so a newcomer stays when
        // the earlier screen is already being destroyed.
        if (other == this || other->isCopy_ || other->IsDestroyed() || other->GetGameObject().IsDestroying()) continue;
        // Set before the destroy because Update and OnSceneLoaded test it and must do nothing on a
        // copy. Returning before subscribed_ is set also makes OnDestroy skip the unsubscribing.
        isCopy_ = true;
        GetWorld().Destroy(GetGameObject());
        return;
    }
    GetWorld().Scenes().DontDestroyOnLoad(GetGameObject());
    Brenk::SceneLoader::AddOnSceneLoaded(Brenk::SceneLoader::Handler::Bind<&LoadingScreenController::OnSceneLoaded>(*this));
    Brenk::SceneManagement::SceneLoaderBase::AddOnLoadProgressChange(
        Brenk::Delegate<float>::Bind<&LoadingScreenController::OnLoadProgress>(*this));
    subscribed_ = true;
    if (auto* retry = m_RetryButton.Get()) retry->OnClick().Connect(this, &LoadingScreenController::ReloadDownloading);
    if (auto* quit = m_QuitButton.Get()) quit->OnClick().Connect(this, &LoadingScreenController::CloseApp);
}

void LoadingScreenController::OnDestroy() {
    if (!subscribed_) return;
    // The handlers are bound to the same methods and object as in Awake, so they match the ones
    // added there; left behind, they would point at a destroyed component.
    Brenk::SceneLoader::RemoveOnSceneLoaded(Brenk::SceneLoader::Handler::Bind<&LoadingScreenController::OnSceneLoaded>(*this));
    Brenk::SceneManagement::SceneLoaderBase::RemoveOnLoadProgressChange(
        Brenk::Delegate<float>::Bind<&LoadingScreenController::OnLoadProgress>(*this));
    subscribed_ = false;
}

void LoadingScreenController::SwitchBadInternetPanel() {
    m_IsServerError = true;
    SetActive(m_Loading, false);
}

void LoadingScreenController::ReloadDownloading() {
    m_IsServerError = false;
    SetActive(m_BadInternet, false);
    // An old average above 0.3 would raise the panel again on the next frame, so the measure
    // starts from zero.
    delay = 0.0f;
    spd = 0.0f;
}

void LoadingScreenController::CloseApp() { GetWorld().GetApplication().Quit(); }

void LoadingScreenController::OnLoadProgress(float progress) {
    // With no message adopted the progress value is dropped and the panel hidden, so the bar first
    // appears after Update has adopted one.
    if (!m_TextObject.Alive()) {
        SetActive(m_Loading, false);
        return;
    }
    SetActive(m_Loading, true);
    if (auto* slider = m_Progres.Get()) slider->SetValue(progress);
}

void LoadingScreenController::OnSceneLoaded(Scenes, Scenes to) {
    if (isCopy_) return;
    // A load that ends where it started found nothing new: the connection is taken as bad. A reload
    // the loader was asked for (its target is this very scene) ends there on purpose.
    const bool askedForThisScene = Brenk::SceneManagement::SceneLoaderBase::IsLoadingLevel() &&
                                   Brenk::SceneFromName(Brenk::SceneManagement::SceneLoaderBase::GetTargetSceneName()) == to;
    // For example, with runner as the last scene, a load ending on runner while the loader's
    // target is main_menu counts as a bad connection; with runner as the target it is a normal
    // load.
    if (to == m_LastScenes && !askedForThisScene) {
        m_IsServerError = true;
        SetActive(m_BadInternet, true);
        SetActive(m_Loading, false);
    } else {
        m_IsServerError = false;
        SetActive(m_BadInternet, false);
        SetActive(m_Loading, true);
    }
    if (to != Scenes::Consent)
        if (auto* curtain = QuenbyKids::Molari::UI::Views::CurtainPanelView::Instance(GetWorld())) curtain->Toggle(false);
    m_LastScenes = to;
    // The adopted message is destroyed with the finished load and both references are cleared,
    // which sends Update back to searching.
    if (auto* message = m_TextObject.Get()) GetWorld().Destroy(*message);
    m_TextObject.Reset();
    m_Text.Reset();
}

void LoadingScreenController::Adopt(Engine::GameObject& message) {
    m_TextObject = message.SelfRef();
    // A message without a text is still adopted; Place then leaves out the alignment.
    Engine::Text* text = message.GetComponentInChildren<Engine::Text>(true);
    m_Text = text != nullptr ? text->SelfRef<Engine::Text>() : Engine::Ref<Engine::Text>();
    if (auto* parent = m_TextParent.Get()) message.SetParent(parent, false);
    message.GetTransform().SetSizeDelta({400.0f, 100.0f});
    Place();
}

void LoadingScreenController::Place() {
    // The reference is used unchecked, so a live message must be held: Adopt has just stored it,
    // and Update returns earlier when there is none.
    auto& t = m_TextObject.Get()->GetTransform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition({0.0f, -35.0f});
    if (auto* text = m_Text.Get()) text->SetAlignment(Engine::TextAnchor::MiddleCenter);
}

void LoadingScreenController::Update() {
    if (isCopy_ || m_IsServerError) return;
    Engine::GameObject* message = m_TextObject.Get();
    if (message == nullptr) {
        // Looked for by name only while none is held, and only once the World's objects
        // changed since the last look came back empty: the walk is the whole World.
        const std::uint64_t revision = GetWorld().ObjectsRevision();
        Engine::GameObject* found = nullptr;
        if (!lookedEmpty_ || revision != lookedAt_) found = GetWorld().FindObject(SERVICE_MESSAGE_NAME);
        if (found == nullptr || !found->ActiveInHierarchy()) {
            lookedEmpty_ = true;
            lookedAt_ = revision;
            SetActive(m_Loading, false);
            return;
        }
        Adopt(*found);
        return;
    }
    // Repeated each frame, so the layout holds even if something else moves the message.
    Place();
    if (message->ActiveSelf()) {
        // The framework is showing its message: it speaks for the connection.
        SetActive(m_BadInternet, false);
        delay = 0.0f;
        spd = 0.0f;
        return;
    }
    const float value = m_Progres.Get() != nullptr ? m_Progres.Get()->Value() : 0.0f;
    delay += GetWorld().GetTime().deltaTime;
    if (value != lastProgress) {
        // Each change of the bar averages the old value with the time since the previous change.
        // From 0, a gap of 0.8 s gives 0.4 and shows the panel; gaps of 0.1 s then give 0.25 and
        // 0.175, which leave it as it is, and 0.1375, which hides it. The space between the two
        // limits keeps the panel from flickering.
        spd = (spd + delay) / 2.0f;
        delay = 0.0f;
    }
    if (spd > SHOW_BAD_CONNECTION_AFTER)
        SetActive(m_BadInternet, true);
    else if (spd < HIDE_BAD_CONNECTION_BELOW)
        SetActive(m_BadInternet, false);
    lastProgress = value;
}

void LoadingScreenController::OnDisable() {
    // Clearing the error state here lets Update work again once the overlay is re-enabled.
    m_IsServerError = false;
    SetActive(m_BadInternet, false);
    SetActive(m_Loading, false);
}
