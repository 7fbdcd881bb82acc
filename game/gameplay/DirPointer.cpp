/*
 * Switches a junction between two displays: arrows with their stables, or the dot alone. It starts
 * hidden, a TrainNodeHead entering the trigger shows the arrows for its heading, and its leaving
 * hides them. Other colliders are ignored.
 */
#include "game/gameplay/DirPointer.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/LogText.h"
#include "game/gameplay/TrainNodeHead.h"

namespace Tovric {

void DirPointer::Hide() {
    for (const auto& s : stables) s->SetActive(false);
    for (const auto& p : pointers)
        if (Pointer* arrow = p.Get()) arrow->GetObject()->SetActive(false);
    dot->SetActive(true);
}

void DirPointer::Show(const glm::vec3& EnterDir) {
    for (const auto& s : stables) s->SetActive(true);
    eng::Log::Info("【车头方向】" + LogText::Of(EnterDir));
    for (const auto& p : pointers) {
        Pointer* arrow = p.Get();
        if (!arrow) continue;
        const glm::vec3 dir = arrow->GetDir();
        // For unit vectors this is the cosine of the angle between them: an arrow at a right angle
        // gives 0 and is shown, one pointing straight back gives -1 and is hidden.
        const float d = glm::dot(EnterDir, dir);
        eng::Log::Info("【点乘】" + LogText::Of(EnterDir) + "，箭头方向:" + LogText::Of(dir) + ", 结果：" +
                       LogText::Of(d));
        // Sets each arrow either on or off, so nothing is left over from an earlier entry with
        // another heading.
        arrow->GetObject()->SetActive(d >= kShowFromDot);
    }
    dot->SetActive(false);
}

void DirPointer::OnTriggerEnter(eng::Collider* other) {
    if (TrainNodeHead* head = other->GetComponent<TrainNodeHead>()) Show(head->GetForward());
}

void DirPointer::OnTriggerExit(eng::Collider* other) {
    if (other->GetComponent<TrainNodeHead>()) Hide();
}

}  // namespace Tovric
