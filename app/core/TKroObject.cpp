// Ownership tree and view registration of the model objects.
#include "core/TKroObject.h"

#include <algorithm>

// The destructor goes through Clear, so an owning list frees every item it still holds, last
// first, and a non-owning list only forgets them.
TKroObjectList::~TKroObjectList() { Clear(); }

// The moved-from list is emptied explicitly so that its own destructor's Clear cannot free objects
// the new list now holds; ownership is taken over with the items.
TKroObjectList::TKroObjectList(TKroObjectList&& other) noexcept
    : ownsObjects_(other.ownsObjects_), items_(std::move(other.items_)) {
    other.items_.clear();
}

int TKroObjectList::IndexOf(const TKroObject* object) const {
    const auto found = std::find(items_.begin(), items_.end(), object);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// Only the first occurrence is erased; an object not in the list is neither erased nor freed.
void TKroObjectList::Remove(TKroObject* object) {
    const auto found = std::find(items_.begin(), items_.end(), object);
    if (found == items_.end()) return;
    items_.erase(found);
    if (ownsObjects_) delete object;
}

void TKroObjectList::Clear() {
    while (!items_.empty()) {
        // Each item is popped before it is deleted, so a destructor that calls Remove on this list
        // no longer finds the pointer being freed.
        TKroObject* last = items_.back();
        items_.pop_back();
        if (ownsObjects_) delete last;
    }
}

TKroObject::TKroObject(TKroObject* owner) : owner_(owner) {
    if (owner_) owner_->children_.Add(this);
}

TKroObject::~TKroObject() {
    // Each child's destructor takes it off this list.
    while (!children_.IsEmpty()) delete children_.Last();
    // The owner's children list does not own its objects, so this Remove only unlinks this object
    // and does not delete it a second time.
    if (owner_) owner_->children_.Remove(this);
}

void TKroObject::AttachView(KroView* view) { AddView(view); }

void TKroObject::DetachView(KroView* view) { RemoveView(view); }

void TKroObject::AddView(KroView* view) {
    if (view && std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void TKroObject::RemoveView(KroView* view) { std::erase(views_, view); }

// A child's Release can delete the child and take it off children_; walking from the end keeps
// lower indexes valid, and the bound check skips an index the list no longer has.
void TKroObject::Release() {
    for (int i = children_.Count() - 1; i >= 0; --i) {
        if (i < children_.Count()) children_[i]->Release();
    }
    if (views_.empty()) delete this;
}

// Walks from this object up through its owners, and the first non-null OwnPrompter wins.
KroPrompter* TKroObject::Prompter() const {
    for (const TKroObject* object = this; object; object = object->owner_)
        if (KroPrompter* prompter = object->OwnPrompter()) return prompter;
    return nullptr;
}
