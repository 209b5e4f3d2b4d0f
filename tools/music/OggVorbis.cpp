/*
 * Encodes mono float samples to an Ogg Vorbis file in one streaming pass, and reads back a file's
 * rate, channels and length without decoding its audio. In Write, samples go through the analysis
 * state into blocks, blocks into packets, packets into Ogg pages, and pages to disk. The libvorbis
 * states build on one another, so they are set up in a fixed order and cleared in reverse.
 * Failures come back as false with a short reason that leaves out the path.
 */
#include "tools/music/OggVorbis.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <memory>

namespace Project_Valdrum::MusicTools {

namespace {

// The stream's serial number: fixed, so the same samples make the same file.
constexpr int kSerial = 0x56414C44;
constexpr int kBlock = 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool WritePage(std::FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out) ==
               static_cast<std::size_t>(page.body_len);
}

}  // namespace

bool OggVorbis::Write(const std::filesystem::path& file, const std::vector<float>& samples,
                      int sampleRate, float quality, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = "cannot be written";
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // The 1 is the channel count, which is why only buffer[0] is filled further down.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the encoder takes no such rate or quality";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Valdrum theme");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    bool ok = true;
    ogg_packet header;
    ogg_packet headerComment;
    ogg_packet headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing, unlike pageout, forces out pages that are not yet full, so the three headers are
    // written and the audio starts on a fresh page, as the format requires.
    while (ok && ogg_stream_flush(&stream, &page) != 0) {
        ok = WritePage(out.get(), page);
    }

    std::size_t at = 0;
    bool ended = false;
    // Runs until the page marked as end of stream is written, not merely until the samples run
    // out. 2500 samples go in as 1024, 1024 and 452, then a count of 0.
    while (ok && !ended) {
        const std::size_t count = std::min<std::size_t>(kBlock, samples.size() - at);
        if (count == 0) {
            // Zero tells the encoder that the input is over, so it releases what it still holds
            // and marks the last packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                      samples.begin() + static_cast<std::ptrdiff_t>(at + count), buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        }
        // One chunk may complete no block or several, so each stage is drained before more samples
        // go in.
        while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = WritePage(out.get(), page);
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
    }
    // Reached after a failed write too, so the encoder's memory is released either way. The info
    // goes last because the analysis state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!ok) {
        error = "a write failed";
    }
    return ok;
}

bool OggVorbis::Read(const std::filesystem::path& file, Info& info, std::string& error) {
    OggVorbis_File vf;
    // A file that cannot be opened gets this same message.
    if (ov_fopen(file.c_str(), &vf) != 0) {
        error = "is no Ogg Vorbis file";
        return false;
    }
    // The -1 asks for the current logical stream here, but for the whole file's total in
    // ov_pcm_total.
    const vorbis_info* vi = ov_info(&vf, -1);
    info.sampleRate = static_cast<int>(vi->rate);
    info.channels = vi->channels;
    info.samples = ov_pcm_total(&vf, -1);
    // Also closes the file; vi points into vf, so its values are copied out before this.
    ov_clear(&vf);
    return true;
}

}  // namespace Project_Valdrum::MusicTools
