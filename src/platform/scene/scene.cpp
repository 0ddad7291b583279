#include "platform/scene/scene.h"

namespace furrow {

Scene::~Scene() {
    roots_.clear();
    // Children before parents is not needed: transforms only hold plain pointers, and every
    // object of the scene goes at once.
    while (!objects_.empty()) objects_.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (Transform* t : roots_) roots.push_back(t->gameObject());
    return roots;
}

}  // namespace furrow
