#pragma once
// The exit window `bitir`: the last window of every run. It shows the product name over its
// picture for three seconds, then ends the program.
#include <QTimer>
#include <QWidget>

#include <functional>

namespace melvork {

class Bitir : public QWidget
{
    Q_OBJECT
public:
    explicit Bitir(QWidget *parent = nullptr);

    // Timer1: fires once, 3000 ms after the window loaded.
    QTimer *timer1() { return &timer1_; }
    // What Timer1 runs: unloads the window and ends the program.
    void timer1Fired();

private:
    QTimer timer1_;
};

// Ends the program at once: the open company is dropped and the event loop is left, so no
// further window event runs. Called before the event loop has started, the program ends as
// soon as it starts.
void endProgram();
// Replaces what endProgram does (a test records the end instead); an empty function puts
// the real end back.
void setProgramEnd(std::function<void()> end);

} // namespace melvork
