/*
 * Each setter stores its value before calling its listener, which may be empty.
 */
#include "core/doc/document_base.h"

void CDocument::SetTitle(const std::string& title) {
    m_strTitle = title;
    if (m_titleChanged) m_titleChanged();
}

void CDocument::SetModifiedFlag(bool modified) {
    m_bModified = modified;
    if (m_modifiedSet) m_modifiedSet(modified);
}
