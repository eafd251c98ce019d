#pragma once

#include <functional>
#include <string>

// What the framework keeps of every document: its title, its path and its modified flag.
class CDocument {
public:
    virtual ~CDocument() = default;

    const std::string& GetTitle() const { return m_strTitle; }
    // Notifies the title listener, so the main frame's caption follows.
    void SetTitle(const std::string& title);

    const std::string& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::string& path) { m_strPathName = path; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // Called after every SetTitle; the main frame installs one to update its caption.
    std::function<void()> m_titleChanged;

private:
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
};
