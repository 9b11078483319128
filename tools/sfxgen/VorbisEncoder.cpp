#include "tools/sfxgen/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace sfxgen {

namespace {

constexpr int kSerial = 1;  // the stream's serial number: fixed, so that a clip always gives the same bytes
constexpr std::size_t kChunkFrames = 1024;
constexpr float kFullScale = 32768.0f;  // the decoder scales back by the same

// The encoder's state for one stream, from its set-up to the last page.
class VorbisStream {
public:
    VorbisStream() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    ~VorbisStream() {
        if (started_) {
            ogg_stream_clear(&pages_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // Sets the encoder up and writes the three header packets on pages of their own.
    bool start(int channels, int rate) {
        if (vorbis_encode_init_vbr(&info_, channels, rate, kVorbisQuality) != 0) return false;
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&pages_, kSerial);
        started_ = true;
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&pages_, &identification);
        ogg_stream_packetin(&pages_, &comments);
        ogg_stream_packetin(&pages_, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&pages_, &page) != 0) append(page);
        return true;
    }

    // Encodes `frames` frames of `clip` from frame `first`; no frames ends the stream.
    void write(const ef::AudioClip& clip, std::size_t first, std::size_t frames) {
        if (frames > 0) {
            const auto channels = static_cast<std::size_t>(clip.channels);
            float** buffers = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
            for (std::size_t f = 0; f < frames; ++f) {
                for (std::size_t c = 0; c < channels; ++c)
                    buffers[c][f] = static_cast<float>(clip.samples[(first + f) * channels + c]) / kFullScale;
            }
        }
        vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&pages_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&pages_, &page) != 0) append(page);
            }
        }
    }

    // The pages written, once the stream has ended: the pages still held are flushed.
    std::string finish() {
        ogg_page page;
        while (ogg_stream_flush(&pages_, &page) != 0) append(page);
        return std::move(bytes_);
    }

private:
    void append(const ogg_page& page) {
        bytes_.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        bytes_.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state pages_{};
    bool started_ = false;
    std::string bytes_;
};

}  // namespace

ef::Result<std::string> encodeVorbis(const ef::AudioClip& clip) {
    if (clip.channels != 1 && clip.channels != 2)
        return ef::Error{clip.name, "", "only mono and stereo clips are encoded"};
    VorbisStream stream;
    if (!stream.start(clip.channels, clip.sampleRate))
        return ef::Error{clip.name, "", "libvorbisenc refuses " + std::to_string(clip.sampleRate) + " Hz"};
    const std::size_t frames = clip.frameCount();
    for (std::size_t first = 0; first < frames; first += kChunkFrames)
        stream.write(clip, first, std::min(kChunkFrames, frames - first));
    stream.write(clip, frames, 0);
    return stream.finish();
}

}  // namespace sfxgen
