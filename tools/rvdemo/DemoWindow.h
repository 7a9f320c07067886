#pragma once

#include <QMainWindow>

namespace rv {
class EditorControl;
}

// A window around one rich-text editor with the commands to try it out.
class DemoWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit DemoWindow(QWidget* parent = nullptr);

    rv::EditorControl& Editor() { return *FEditor; }
    // Opens a document stream; false (with a message in the status bar) when it cannot.
    bool OpenFile(const QString& fileName);
    void ShowSample();

private:
    void CreateActions();
    void ToggleBold();
    void Zoom(int percent);
    void Open();
    void SaveAs();
    void Print();

    rv::EditorControl* FEditor;
};
