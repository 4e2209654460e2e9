/*
 * Encodes samples into a complete MP3 in memory with LAME. The order is fixed: set the parameters,
 * encode everything in one call, flush what LAME still holds, and finally overwrite the reserved
 * first frame with the info frame.
 */
#include "tools/art/Mp3Encoder.h"

#include <lame.h>

#include <algorithm>
#include <memory>

namespace tools::art {

namespace {

// Lets unique_ptr close the encoder on every return path, including the early error returns.
struct LameRelease {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

std::optional<std::vector<uint8_t>> encodeMp3(const Samples& samples, std::string& error)
{
    std::unique_ptr<lame_global_flags, LameRelease> lame(lame_init());
    if (!lame) {
        error = "LAME cannot start";
        return std::nullopt;
    }
    lame_set_num_channels(lame.get(), 1);
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 128);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 2);
    // Makes LAME reserve the first frame; without it the copy at the end would overwrite sound.
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) {
        error = "LAME refuses the encoding parameters";
        return std::nullopt;
    }
    // LAME's own bound for the output of one call: 1.25 x samples + 7200 bytes.
    std::vector<uint8_t> bytes(samples.size() * 5 / 4 + 7200);
    // The caller's samples are const, so the clamping to LAME's float range of -1 to 1 is done on
    // a copy.
    Samples input(samples);
    for (float& sample : input)
        sample = std::clamp(sample, -1.0f, 1.0f);
    // The call takes a left and a right buffer; the mono samples serve as both.
    int written = lame_encode_buffer_ieee_float(lame.get(), input.data(), input.data(), static_cast<int>(input.size()),
                                                bytes.data(), static_cast<int>(bytes.size()));
    if (written < 0) {
        error = "LAME failed to encode (" + std::to_string(written) + ")";
        return std::nullopt;
    }
    std::vector<uint8_t> tail(7200);
    int flushed = lame_encode_flush(lame.get(), tail.data(), static_cast<int>(tail.size()));
    if (flushed < 0) {
        error = "LAME failed to flush (" + std::to_string(flushed) + ")";
        return std::nullopt;
    }
    // Cut to the bytes really written before the tail is added, or unused buffer space would lie
    // between the two.
    bytes.resize(static_cast<size_t>(written));
    bytes.insert(bytes.end(), tail.begin(), tail.begin() + flushed);
    // The first frame was left blank for the info frame, which is known only now.
    std::vector<uint8_t> info(2880);
    size_t infoSize = lame_get_lametag_frame(lame.get(), info.data(), info.size());
    if (infoSize == 0 || infoSize > bytes.size()) {
        error = "LAME gave no info frame";
        return std::nullopt;
    }
    std::copy(info.begin(), info.begin() + static_cast<long>(infoSize), bytes.begin());
    return bytes;
}

}  // namespace tools::art
