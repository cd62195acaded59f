// Reading a 400 KB Android store page (the cut window holds every marker, as on
// a real page) and a 400 KB page without markers, the reader's worst case.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "services/store/StorePageParser.h"

namespace {

using Brenk::AppStore::StorePageParser;

std::string Page(bool markers) {
    std::string page(230000, 'a');
    for (std::size_t i = 0; i < page.size(); i += 97) page[i] = '<';
    if (markers) {
        page += "<img src=\"https://img.example.com/icon.png\"><h1 itemprop=\"name\"><span>Molari &#39;Kids&#39;</span>"
                "<a href=\"/store/apps/dev?id=4242\">P</a><div data-screenshot-item-index=\"0\">"
                "<img srcset=\"https://img.example.com/s.png 2x\"></div><meta itemprop=\"description\" "
                "content=\"A friendly dentist game for young children\">";
    }
    std::string tail(400000 - page.size(), 'b');
    if (markers) tail.replace(1000, 40, ">Current Version<</div><span>1.4.2</span>");
    return page + tail;
}

void BM_ParseAndroidPage(benchmark::State& state) {
    Engine::LogCapture quiet;
    const std::string page = Page(state.range(0) != 0);
    for (auto _ : state) {
        auto info = StorePageParser::ParseAndroidPage(page, std::nullopt);
        benchmark::DoNotOptimize(info);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_ParseAndroidPage)->Arg(1)->Arg(0);

}  // namespace
