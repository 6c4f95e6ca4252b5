/*
 * Frees a scene's objects in a fixed order and leaves its settings unchanged.
 */
#include "scene/scene.h"

namespace lumera {

namespace {
template <typename List>
void emptyInOrder(List& list) {
    // Resetting one by one fixes the order, which vector::clear alone leaves unspecified.
    for (auto& element : list) element.reset();
    list.clear();
}
}  // namespace

void Scene::clear() {
    emptyInOrder(points);
    emptyInOrder(lines);
    emptyInOrder(circles);
}

}  // namespace lumera
