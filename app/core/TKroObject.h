// The model's ownership tree: every model object has an owner that destroys
// it, keeps a list of the windows registered with it and tells them when it
// changes.
#pragma once

#include "core/KroChangeNotifier.h"

#include <QObject>
#include <QString>
#include <memory>
#include <typeinfo>
#include <vector>

class KroPrompter;
class TKroObject;

// A window as the model sees it: only its identity matters here.
using KroView = QObject;

// A list of model objects; an owning list frees the items it removes.
class TKroObjectList {
public:
    explicit TKroObjectList(bool ownsObjects = false) : ownsObjects_(ownsObjects) {}
    ~TKroObjectList();
    TKroObjectList(const TKroObjectList&) = delete;
    TKroObjectList& operator=(const TKroObjectList&) = delete;
    TKroObjectList(TKroObjectList&& other) noexcept;

    bool OwnsObjects() const { return ownsObjects_; }
    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    TKroObject* operator[](int index) const { return items_[static_cast<size_t>(index)]; }
    TKroObject* Last() const { return items_.back(); }
    int IndexOf(const TKroObject* object) const;
    void Add(TKroObject* object) { items_.push_back(object); }
    // Removes the object (and frees it when the list owns its objects).
    void Remove(TKroObject* object);
    void Clear();

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    bool ownsObjects_;
    std::vector<TKroObject*> items_;
};

class TKroObject {
public:
    // Appends the new object to the owner's children.
    explicit TKroObject(TKroObject* owner);
    // Removes the object from its owner and destroys its children, last first.
    virtual ~TKroObject();
    TKroObject(const TKroObject&) = delete;
    TKroObject& operator=(const TKroObject&) = delete;

    virtual void Save() {}
    virtual void Load() {}
    // Registers a window that shows this object (and the objects it depends on).
    virtual void AttachView(KroView* view);
    virtual void DetachView(KroView* view);

    TKroObject* Owner() const { return owner_; }
    const TKroObjectList& Children() const { return children_; }
    const std::vector<KroView*>& Views() const { return views_; }

    // Optional back-reference to the window that edits this object.
    KroView* View() const { return view_; }
    void SetView(KroView* view) { view_ = view; }

    // The children whose class is exactly T.
    template <typename T>
    std::vector<T*> ChildrenOfClass() const {
        std::vector<T*> result;
        for (TKroObject* child : children_)
            if (typeid(*child) == typeid(T)) result.push_back(static_cast<T*>(child));
        return result;
    }

    // Releases the children (last first), then frees this object when no
    // window is registered with it. The object may be gone afterwards.
    void Release();

    // How model code reaches the user: asked of the tree's root.
    KroPrompter* Prompter() const;
    // The folder of the installed programs whose times analyses are stamped
    // with: asked of the tree's root; the running program's folder otherwise.
    QString ProgramFolder() const;

    // Where the object tells its views what changed: connect to its changed signal.
    KroChangeNotifier& Changes() const { return *changes_; }
    // Tells the views that a part of the object changed.
    void NotifyChange(KroChangeNotifier::Change change) const { emit changes_->changed(change); }

    // Adds or removes a window on this object's own list, each window once.
    void AddView(KroView* view);
    void RemoveView(KroView* view);

protected:
    // The root of a tree may answer for the whole tree.
    virtual KroPrompter* OwnPrompter() const { return nullptr; }
    virtual QString OwnProgramFolder() const { return {}; }

private:
    TKroObject* owner_;
    KroView* view_ = nullptr;
    TKroObjectList children_;
    std::vector<KroView*> views_;
    std::unique_ptr<KroChangeNotifier> changes_ = std::make_unique<KroChangeNotifier>();
};
