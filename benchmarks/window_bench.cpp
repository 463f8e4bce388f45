// The main window created, shown and painted once, beside an empty window of the same size
// going through the same steps. Destroying the window is left out of both.

#include "window/FlyerForm.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace varnix::bench {

namespace {

template <typename Window> void ShowOnce(benchmark::State& state, QSize size) {
    for (auto _ : state) {
        auto window = std::make_unique<Window>();
        if (size.isValid())
            window->setFixedSize(size);
        window->show();
        // Delivers the expose event, which paints the whole window into its backing store.
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void ShowMainWindow(benchmark::State& state) {
    ShowOnce<TFlyerForm1>(state, QSize());
}

void ShowEmptyWindow(benchmark::State& state) {
    static const QSize size = TFlyerForm1().size();
    ShowOnce<QWidget>(state, size);
}

} // namespace

BENCHMARK(ShowMainWindow)->Name("show/main_window")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowEmptyWindow)
    ->Name("show_floor/empty_window")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace varnix::bench
