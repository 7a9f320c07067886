#pragma once

class QWidget;

// A control that finishes its set-up once the form that holds it is complete (its hint,
// captions and sizes all set).
class IQZLoaded
{
public:
    virtual ~IQZLoaded() = default;
    virtual void Loaded() = 0;
};

// The last step of a form built in code: every control of the form that asks for it is
// told that the form is complete, the form itself last.
void FormLoaded(QWidget* form);
