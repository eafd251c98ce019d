#pragma once

// The state an update handler sets for one command before a menu opens or after input.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}
    void Enable(bool on = true) {
        m_enabled = on;
        m_handled = true;
    }
    void SetCheck(bool on = true) {
        m_checked = on;
        m_handled = true;
    }

    int m_nID;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_handled = false;  // an update handler spoke for this command
};

// One stop of the command route: view, document, main frame, application.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Runs the command and returns true when this target handles it.
    virtual bool OnCommand(int id) {
        (void)id;
        return false;
    }
    // Returns true when this target handles the command; may set enabled and checked.
    virtual bool OnUpdateCommand(CCmdUI& ui) {
        (void)ui;
        return false;
    }
};
