/*
 * Keeps every control in a tree, in registration order, and maps ctr ids to controls. Register
 * hangs each new control under the top of a parent stack, which ParentScope pushes and pops around
 * a container's children. Walk, List and Children read the tree back. TheRegistry is the instance
 * given to SetRegistry, or a static one while none is set.
 */
#include "controls/registry.h"

#include "base/assertion.h"
#include "base/messages.h"
#include "controls/ctr_base.h"

namespace kw {
namespace {
ControlRegistry* g_registry = nullptr;
}

ControlRegistry& TheRegistry() {
    static ControlRegistry fallback;
    return g_registry ? *g_registry : fallback;
}

void SetRegistry(ControlRegistry* registry) { g_registry = registry; }

ControlRegistry::ControlRegistry() : used_(kMaxId + 1, false), byId_(kMaxId + 1, nullptr) {
    entries_.reserve(2000);
    // Entry 0 is the root and has no control. Top-level controls become its children, so Walk(0)
    // covers everything.
    entries_.push_back(Entry{});  // the root
}

int ControlRegistry::Register(CtrBase* control, int id) {
    // byId_ is written only for a fresh id in 0..kMaxId, so a reused id keeps mapping to its first
    // control.
    if (id >= 0 && id <= kMaxId && used_[static_cast<size_t>(id)]) {
        TheMessages().Show(wxString::Format("reused ctr_id: %d", id), "Komunikat", Buttons::Ok,
                           Icon::None);
        KW_FAIL("controls", "reused ctr_id");
    } else if (id < 0 || id > kMaxId) {
        KW_FAIL("controls", "ctr_id outside 0..30000");
    } else {
        used_[static_cast<size_t>(id)] = true;
        byId_[static_cast<size_t>(id)] = control;
    }
    Entry e;
    e.parent = parents_.empty() ? 0 : parents_.back();
    e.control = control;
    const int index = static_cast<int>(entries_.size());
    entries_.push_back(e);
    Entry& parent = entries_[static_cast<size_t>(e.parent)];
    // Children are linked through next in registration order, and appending walks the sibling
    // chain to its end. Example: A at the root, B and C inside ParentScope(A), then D gives
    // root→A→D and A→B→C, and Walk(0) lists A, B, C, D.
    if (parent.firstChild < 0) {
        parent.firstChild = index;
    } else {
        int i = parent.firstChild;
        while (entries_[static_cast<size_t>(i)].next >= 0) i = entries_[static_cast<size_t>(i)].next;
        entries_[static_cast<size_t>(i)].next = index;
    }
    return index;
}

void ControlRegistry::PushParent(const CtrBase& control) {
    const int index = control.RegistryIndex();
    // The root, index 0, can't be pushed, and a control must already be registered before it can
    // parent others.
    KW_ASSERT(index >= 1 && index < Count(), "controls");
    parents_.push_back(index);
}

void ControlRegistry::PopParent(const CtrBase& control) {
    const int top = parents_.empty() ? 0 : parents_.back();
    // Scopes must close in reverse order of opening. A mismatch shows both indices before failing,
    // and the top is popped either way.
    if (top != control.RegistryIndex()) {
        TheMessages().Show(wxString::Format("%u %u", static_cast<unsigned>(top),
                                            static_cast<unsigned>(control.RegistryIndex())),
                           "Komunikat", Buttons::Ok, Icon::None);
        KW_FAIL("controls", "parent stack out of step");
    }
    if (!parents_.empty()) parents_.pop_back();
}

void ControlRegistry::List(int first, std::vector<CtrBase*>& out) const {
    // Preorder: each control, then its descendants, then its next sibling.
    for (int i = first; i >= 0; i = entries_[static_cast<size_t>(i)].next) {
        const Entry& e = entries_[static_cast<size_t>(i)];
        KW_ASSERT(e.control, "controls");
        if (e.control) out.push_back(e.control);
        if (e.firstChild >= 0) List(e.firstChild, out);
    }
}

std::vector<CtrBase*> ControlRegistry::Walk(int root) const {
    std::vector<CtrBase*> out;
    KW_ASSERT(root >= 0 && root < Count(), "controls");
    if (root < 0 || root >= Count()) return out;
    out.reserve(root == 0 ? entries_.size() : 64);
    // The root itself is not listed, only what lies below it.
    List(entries_[static_cast<size_t>(root)].firstChild, out);
    return out;
}

std::vector<CtrBase*> ControlRegistry::Walk(const CtrBase& root) const {
    return Walk(root.RegistryIndex());
}

std::vector<CtrBase*> ControlRegistry::Children(const CtrBase& parent) const {
    std::vector<CtrBase*> out;
    const int index = parent.RegistryIndex();
    if (index < 0 || index >= Count()) return out;
    // Only direct children, in registration order.
    for (int i = entries_[static_cast<size_t>(index)].firstChild; i >= 0;
         i = entries_[static_cast<size_t>(i)].next)
        out.push_back(entries_[static_cast<size_t>(i)].control);
    return out;
}

CtrBase* ControlRegistry::Find(int id) const {
    return id >= 0 && id <= kMaxId ? byId_[static_cast<size_t>(id)] : nullptr;
}

ParentScope::ParentScope(const CtrBase& parent) : parent_(parent) {
    TheRegistry().PushParent(parent);
}
// Pops in the destructor, so nested scopes unwind in the order the parent stack needs.
ParentScope::~ParentScope() { TheRegistry().PopParent(parent_); }

}  // namespace kw
