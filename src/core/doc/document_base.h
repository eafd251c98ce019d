#pragma once

#include <functional>
#include <string>

#include "core/doc/file_stamp.h"

// What the framework keeps of every document: its title, its path and its modified flag.
class CDocument {
public:
    virtual ~CDocument() = default;

    const std::string& GetTitle() const { return m_strTitle; }
    // Notifies the title listener, so the main frame's caption follows.
    void SetTitle(const std::string& title);

    const std::string& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::string& path) { m_strPathName = path; }

    // The path's file as this document last read or wrote it (unknown for a new map).
    const CFileStamp& GetDiskStamp() const { return m_diskStamp; }
    void SetDiskStamp(const CFileStamp& stamp) { m_diskStamp = stamp; }

    bool IsModified() const { return m_bModified; }
    // Called at the end of every finished edit (true) and by every New, Open and whole save
    // (false); notifies m_modifiedSet each time, even when the flag does not change.
    void SetModifiedFlag(bool modified = true);

    // Called after every SetTitle; the main frame installs one to update its caption.
    std::function<void()> m_titleChanged;
    // Called after every SetModifiedFlag with the new value; the recovery journal listens, so
    // true means "an edit has just finished" and false "the work is safe or thrown away".
    std::function<void(bool)> m_modifiedSet;

private:
    std::string m_strTitle;
    std::string m_strPathName;
    CFileStamp m_diskStamp;
    bool m_bModified = false;
};
