/*
 * Binds the template's "_finishPoint" to the reference that FinishPoint() resolves on each call.
 */
#include "game/runner/views/FinishLineView.h"

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Runner::Views {

void FinishLineView::Describe(Engine::FieldVisitor& v) { v.Field("_finishPoint", finishPoint_); }

}  // namespace QuenbyKids::Runner::Views
