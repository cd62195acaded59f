/*
 * Keeps the handlers in static lists, so subscribers need no instance and hear every blocker.
 * Enabling and disabling raise the locked event with true and false, and a pointer click raises
 * the click event. Each raise walks a copy of its list, so handlers added or removed meanwhile
 * count from the next raise.
 */
#include "framework/views/CanvasBlocker.h"

#include <algorithm>

#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

const bool g_registered = (StaticState::OnReset(&CanvasBlocker::ResetStatic), true);

template <class H>
void AddOnce(std::vector<H>& list, const H& handler) {
    (void)g_registered;
    // Empty handlers and repeats are dropped, so a single removal undoes any number of adds of the
    // same handler.
    if (handler && std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

template <class H>
void RemoveFrom(std::vector<H>& list, const H& handler) {
    auto it = std::find(list.begin(), list.end(), handler);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void CanvasBlocker::AddOnCanvasLocked(const Callback& handler) { AddOnce(onCanvasLocked_, handler); }
void CanvasBlocker::RemoveOnCanvasLocked(const Callback& handler) { RemoveFrom(onCanvasLocked_, handler); }
void CanvasBlocker::AddOnClick(const ActionCallback& handler) { AddOnce(onClick_, handler); }
void CanvasBlocker::RemoveOnClick(const ActionCallback& handler) { RemoveFrom(onClick_, handler); }

void CanvasBlocker::OnEnable() {
    const auto handlers = onCanvasLocked_;  // a handler may unsubscribe itself
    for (const auto& h : handlers) h(true);
}

void CanvasBlocker::OnDisable() {
    const auto handlers = onCanvasLocked_;
    for (const auto& h : handlers) h(false);
}

void CanvasBlocker::OnPointerClick(const Engine::PointerEventData&) {
    const auto handlers = onClick_;
    for (const auto& h : handlers) h();
}

void CanvasBlocker::ResetStatic() {
    onCanvasLocked_.clear();
    onClick_.clear();
}

}  // namespace Brenk
