/*
 * Builds sound files as bytes in memory from interleaved samples. WAV output is a 44-byte PCM
 * header followed by the samples, every field little-endian. Ogg Vorbis output follows the
 * libvorbis and libogg encoding sequence. It sets up the encoder and flushes the three header
 * packets onto their own pages. It then feeds audio in chunks, drains blocks into packets and
 * packets into pages until the end-of-stream page appears, and finally clears every library state.
 */
#pragma once
// Sound files made by code: 16-bit PCM WAV and Ogg Vorbis from interleaved samples. Shared by the
// sample-data maker and the sound tests.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sample_data {

// Appends the low `size` bytes of value, least significant first; for example 0x12345678 with size
// 2 appends 0x78, 0x34.
inline void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> EncodeWav16(const std::vector<int16_t>& interleaved, int rate, int channels) {
  std::vector<uint8_t> b;
  const uint32_t data = static_cast<uint32_t>(interleaved.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts everything after this field: 4 for "WAVE", 8 for the fmt chunk header, 16
  // for its body and 8 for the data chunk header make 36, plus the sample bytes.
  PutLittleEndian(b, 36 + data, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLittleEndian(b, 16, 4);
  PutLittleEndian(b, 1, 2);  // PCM
  PutLittleEndian(b, static_cast<uint32_t>(channels), 2);
  PutLittleEndian(b, static_cast<uint32_t>(rate), 4);
  // Byte rate is rate × channels × 2; for example 44100 Hz stereo gives 176400.
  PutLittleEndian(b, static_cast<uint32_t>(rate * channels * 2), 4);
  PutLittleEndian(b, static_cast<uint32_t>(channels * 2), 2);
  PutLittleEndian(b, 16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  PutLittleEndian(b, data, 4);
  // The cast keeps the two's-complement bits, so a sample of -1 is written as FF FF.
  for (int16_t s : interleaved) PutLittleEndian(b, static_cast<uint16_t>(s), 2);
  return b;
}

// Variable-bit-rate Ogg Vorbis; empty when the encoder refuses the settings.
inline std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& interleaved, int rate, int channels,
                                            float quality) {
  std::vector<uint8_t> bytes;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Channels are checked first because the frame count below divides by them; on refusal the info
  // is cleared and an empty vector returned.
  if (channels < 1 || vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return bytes;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // A fixed stream serial number, so the same samples always encode to the same bytes.
  ogg_stream_init(&os, 0x5EED);
  auto put_page = [&bytes](const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) put_page(page);

  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // pos only ever grows by n, so frames - pos never wraps; with empty input the first pass
    // already takes the end-of-input branch.
    const size_t n = std::min(chunk, frames - pos);
    if (n == 0) {
      // Writing zero frames tells the encoder the input has ended, so it emits the last packets
      // and a page marked end-of-stream, which stops the loop.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      // The encoder wants one buffer per channel, so the interleaved frames are split here.
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = interleaved[(pos + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        // Pages stop being taken once the end-of-stream page has been written.
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          put_page(page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return bytes;
}

}  // namespace sample_data
