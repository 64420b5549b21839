#pragma once

namespace tolvar::OrvDialog
{

class EmbeddedDialogHost;

// Implemented by a parent that keeps open dialogs above its own overlays (the editor): it is told when a
// dialog host appears on it and when one is about to go away.
class DialogParent
{
public:
    virtual ~DialogParent() = default;
    virtual void dialogHostOpened (EmbeddedDialogHost& host) = 0;
    virtual void dialogHostClosing (EmbeddedDialogHost& host) = 0;
};

} // namespace tolvar::OrvDialog
