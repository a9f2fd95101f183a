// Scoring a 12-megapixel camera JPEG for auto-sort, against its natural baseline: decoding the JPEG
// at the 1024 px that scoring looks at. Scoring (faces, teeth and the features the practice's filed
// photos are compared by) should cost no more than 1.3 times that decode. Two photos: a portrait,
// whose face the detector must find, and a real intraoral view scaled up to the camera's size.
#include "Calipra/App/PhotoIntake.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "Calipra/Editing/PhotoFeatures.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include "bench/support/ApplicationMain.h"
#include "bench/support/SyntheticPhoto.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace calipra;

namespace {

constexpr int kCameraQuality = 92;

// The two camera JPEGs, written once.
class Photos {
public:
    static const Photos& instance()
    {
        static const Photos photos;
        return photos;
    }

    [[nodiscard]] QString path(int which) const
    {
        return m_folder.filePath(which == 0 ? "portrait.jpg" : "intraoral.jpg");
    }
    [[nodiscard]] bool ready() const { return m_ready; }

private:
    Photos()
    {
        const QImage portrait = bench::SyntheticPhoto::withPortrait(bench::SyntheticPhoto::make(1));
        const QImage intraoral
            = QImage(QStringLiteral(CALIPRA_REAL_PHOTO_DIR "/intraoral/patient1-buccalLeft.png"))
                  .scaled(bench::SyntheticPhoto::kCameraSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_ready = m_folder.isValid() && write(portrait, path(0)) && write(intraoral, path(1));
    }

    static bool write(const QImage& image, const QString& path)
    {
        const std::optional<QByteArray> jpeg = ImageCodec::encode(image, ImageCodec::ImageFormat::jpeg, kCameraQuality);
        return !image.isNull() && jpeg && ImageCodec::writeFileAtomically(path, *jpeg);
    }

    QTemporaryDir m_folder;
    bool m_ready = false;
};

std::optional<QImage> decoded(benchmark::State& state)
{
    if (!Photos::instance().ready()) {
        state.SkipWithError("the sample photos could not be written");
        return std::nullopt;
    }
    return ImageCodec::decodeDownsampled(Photos::instance().path(int(state.range(0))), PhotoIntake::kAnalysisPixelSize);
}

void BM_DecodeAt1024(benchmark::State& state)
{
    if (!decoded(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(decoded(state));
}

// What auto-sort adds to the decode: the scores and the features, from the one decoded image.
void BM_ScoreDecodedPhoto(benchmark::State& state)
{
    const std::optional<QImage> image = decoded(state);
    if (!image)
        return;
    benchmark::DoNotOptimize(PhotoClassifier::slotScores(*image, nullptr));
    for (auto _ : state) {
        const SlotScores scores = PhotoClassifier::slotScores(*image, nullptr);
        benchmark::DoNotOptimize(PhotoFeatures::of(*image, scores));
    }
}

} // namespace

// Argument 0: the portrait; 1: the intraoral view.
BENCHMARK(BM_DecodeAt1024)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ScoreDecodedPhoto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    return bench::runInApplication(argc, argv);
}
