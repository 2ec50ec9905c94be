// The ownership tree: owners destroy children, Release keeps objects with windows.
#include <gtest/gtest.h>

#include "core/TKroObject.h"

namespace {
// Probe adds one to a counter shared by the test each time it is destroyed, so the test can count
// how many objects an owner destroyed with it.
class Probe : public TKroObject {
public:
    Probe(TKroObject* owner, int* destroyed) : TKroObject(owner), destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }

private:
    int* destroyed_;
};
// OtherProbe behaves exactly like Probe but has a different dynamic class, so
// ChildrenOfClass<Probe> can be shown to skip it.
class OtherProbe : public Probe {
    using Probe::Probe;
};
} // namespace

TEST(KroObject, OwnerDestroysChildrenAndChildLeavesItsOwner) {
    int destroyed = 0;
    auto* root = new Probe(nullptr, &destroyed);
    auto* first = new Probe(root, &destroyed);
    new OtherProbe(first, &destroyed);
    new Probe(root, &destroyed);
    EXPECT_EQ(root->Children().Count(), 2);
    EXPECT_EQ(root->ChildrenOfClass<Probe>().size(), 2u);
    EXPECT_EQ(first->ChildrenOfClass<Probe>().size(), 0u); // exact class only

    delete first; // with its own child
    // first and its one OtherProbe child make 2, and first has left root's children.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(root->Children().Count(), 1);
    delete root;
    // root and its remaining plain child add 2 more, for 4.
    EXPECT_EQ(destroyed, 4);
}

TEST(KroObject, ReleaseFreesOnlyObjectsWithoutWindows) {
    int destroyed = 0;
    QObject window;
    auto* root = new Probe(nullptr, &destroyed);
    auto* shown = new Probe(root, &destroyed);
    new Probe(root, &destroyed);
    shown->AttachView(&window);
    // Attaching the same window a second time does not add a second view.
    shown->AttachView(&window);
    EXPECT_EQ(shown->Views().size(), 1u);
    root->AttachView(&window);

    // root and shown have a view, so only the unviewed third Probe is freed, and root keeps shown
    // as its child.
    root->Release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(root->Children().Count(), 1);
    root->DetachView(&window);
    shown->DetachView(&window);
    // With no views left, root and shown both go, making 3 with the first one.
    root->Release();
    EXPECT_EQ(destroyed, 3);
}
