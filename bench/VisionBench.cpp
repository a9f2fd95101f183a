// Face detection, slot classification and eye bars on a 12 MP photo, and the face model's load time.
#include "Calipra/Editing/BlazeFaceModel.h"
#include "Calipra/Editing/EyeBarAnonymizer.h"
#include "Calipra/Editing/FaceDetector.h"
#include "Calipra/Editing/PhotoClassifier.h"

#include "bench/support/ApplicationMain.h"
#include "bench/support/SyntheticPhoto.h"

#include <benchmark/benchmark.h>

#include <QImage>

using namespace calipra;

namespace {

// A 4:3 photo of the given width with the portrait filling its height, as a camera decode delivers it.
QImage portraitPhoto(int width)
{
    QImage background(width, width * 3 / 4, QImage::Format_RGB32);
    background.fill(Qt::gray);
    return bench::SyntheticPhoto::withPortrait(background);
}

// Also pays the one-time cost (loading the face model) outside the timed loop.
bool prepare(benchmark::State& state, const QImage& photo)
{
    if (photo.isNull() || BlazeFaceModel::shared() == nullptr) {
        state.SkipWithError("the sample photo or the face model is missing");
        return false;
    }
    benchmark::DoNotOptimize(FaceDetector::detectFaces(photo));
    return true;
}

void faceModelLoad(benchmark::State& state)
{
    for (auto _ : state) {
        const auto model = BlazeFaceModel::load(BlazeFaceModel::modelFolder());
        if (model == nullptr)
            state.SkipWithError("the face model is missing");
        benchmark::DoNotOptimize(model.get());
    }
}

// The networks see at most 256 px whatever the photo's width: the 4000 px case adds only the
// downscale to the 1024 px case.
void detectFaces(benchmark::State& state)
{
    const QImage photo = portraitPhoto(int(state.range(0)));
    if (!prepare(state, photo))
        return;
    qsizetype faces = 0;
    for (auto _ : state)
        faces = FaceDetector::detectFaces(photo).size();
    state.counters["faces"] = double(faces);
}

void slotScoresTwelveMegapixels(benchmark::State& state)
{
    const QImage photo = portraitPhoto(4000);
    if (!prepare(state, photo))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(PhotoClassifier::slotScores(photo, nullptr));
}

void anonymiseTwelveMegapixels(benchmark::State& state)
{
    const QImage photo = portraitPhoto(4000);
    if (!prepare(state, photo))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(EyeBarAnonymizer::anonymise(photo));
}

} // namespace

// Qt scales and converts large images on several threads: the CPU column counts the whole process.
BENCHMARK(faceModelLoad)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
BENCHMARK(detectFaces)->Arg(1024)->Arg(4000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(slotScoresTwelveMegapixels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(anonymiseTwelveMegapixels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    return bench::runInApplication(argc, argv);
}
