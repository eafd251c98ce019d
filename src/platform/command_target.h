#pragma once

#include <functional>
#include <unordered_map>

// The state an update handler sets for one command before a menu opens or after input.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}
    void Enable(bool on = true) { m_enabled = on; }
    void SetCheck(bool on = true) { m_checked = on; }

    int m_nID;
    bool m_enabled = true;
    bool m_checked = false;
};

// One stop of the command route: view, document, main frame, application. Each target
// registers its commands once, in its constructor; a registered command is handled here.
class CCmdTarget {
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CCmdUI&)>;

    virtual ~CCmdTarget() = default;

    // Runs the command and returns true when this target handles it.
    bool OnCommand(int id) const;
    // Returns true when this target handles the command, after its update handler set the
    // enabled and checked states.
    bool OnUpdateCommand(CCmdUI& ui) const;

    // Leaves the command enabled and unchecked, as the framework does for a handled command
    // without an update handler of its own.
    static void EnableAlways(CCmdUI& ui) { ui.Enable(true); }

protected:
    // A later registration of the same id replaces the earlier one.
    void OnCommandId(int id, Handler handler, UpdateHandler update = EnableAlways);

private:
    struct CEntry {
        Handler handler;
        UpdateHandler update;
    };
    std::unordered_map<int, CEntry> m_commands;
};
