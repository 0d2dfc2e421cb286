#include "core/stream_decoders.hpp"

#include <algorithm>
#include <array>

#define ZLIB_CONST
#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include "core/prim.hpp"

namespace rova {

namespace {

// How far a library call went: the bytes it took from in and gave to out.
void advance(std::span<const std::uint8_t>& in, std::span<std::uint8_t>& out, std::size_t in_left,
             std::size_t out_left) {
    in = in.last(in_left);
    out = out.last(out_left);
}

// gzip (one or more members) through zlib, which checks each member's CRC-32
// and length.
class gzip_decoder final : public stream_decoder {
public:
    gzip_decoder() { ok_ = inflateInit2(&z_, 16 + MAX_WBITS) == Z_OK; }
    ~gzip_decoder() override {
        if (ok_) inflateEnd(&z_);
    }
    const char* name() const override { return "gzip"; }
    decode_step decode(std::span<const std::uint8_t>& in, std::span<std::uint8_t>& out, bool) override {
        if (!ok_) return {decode_step::failed, "cannot start the decompressor"};
        z_.next_in = in.data();
        z_.avail_in = static_cast<uInt>(in.size());
        z_.next_out = out.data();
        z_.avail_out = static_cast<uInt>(out.size());
        const int r = inflate(&z_, Z_NO_FLUSH);
        advance(in, out, z_.avail_in, z_.avail_out);
        switch (r) {
        case Z_OK:
        case Z_BUF_ERROR: return {};
        case Z_STREAM_END: return {decode_step::stream_end};
        default: return {decode_step::failed, z_.msg != nullptr ? z_.msg : zError(r)};
        }
    }
    void restart() override { inflateReset(&z_); }

private:
    z_stream z_{};
    bool ok_ = false;
};

// liblzma names its results by code only.
// clang-format off
constexpr prim_entry lzma_texts[] = {
    {LZMA_MEM_ERROR, "cannot allocate memory"},
    {LZMA_MEMLIMIT_ERROR, "memory usage limit reached"},
    {LZMA_FORMAT_ERROR, "file format not recognized"},
    {LZMA_OPTIONS_ERROR, "unsupported options"},
    {LZMA_DATA_ERROR, "compressed data is corrupt"},
    {LZMA_BUF_ERROR, "unexpected end of input"},
    {LZMA_PROG_ERROR, "internal error"},
    {prim_end, nullptr},
};
// clang-format on

// The memory the xz decompressor may take. A stream names its own
// dictionary size, up to 4 GiB; 128 MiB takes every preset (xz -9 needs
// 65 MiB) and is what libzstd allows a window by default. A stream that
// needs more is refused: "memory usage limit reached".
constexpr std::uint64_t xz_memory_limit = std::uint64_t{128} << 20;

// xz (concatenated streams and stream padding included), with the integrity
// check that each stream names.
class xz_decoder final : public stream_decoder {
public:
    xz_decoder() { start(); }
    ~xz_decoder() override { lzma_end(&s_); }
    const char* name() const override { return "xz"; }
    decode_step decode(std::span<const std::uint8_t>& in, std::span<std::uint8_t>& out, bool last) override {
        if (start_result_ != LZMA_OK) return {decode_step::failed, prim_name(start_result_, lzma_texts)};
        s_.next_in = in.data();
        s_.avail_in = in.size();
        s_.next_out = out.data();
        s_.avail_out = out.size();
        const lzma_ret r = lzma_code(&s_, last ? LZMA_FINISH : LZMA_RUN);
        advance(in, out, s_.avail_in, s_.avail_out);
        switch (r) {
        case LZMA_OK:
        case LZMA_BUF_ERROR: return {};
        case LZMA_STREAM_END: return {decode_step::stream_end};
        default: return {decode_step::failed, prim_name(r, lzma_texts)};
        }
    }
    void restart() override {
        lzma_end(&s_);
        start();
    }

private:
    void start() {
        s_ = LZMA_STREAM_INIT;
        start_result_ = lzma_stream_decoder(&s_, xz_memory_limit, LZMA_CONCATENATED);
    }
    lzma_stream s_ = LZMA_STREAM_INIT;
    lzma_ret start_result_ = LZMA_OK;
};

// zstd (one or more frames), with the frames' checksums.
class zstd_decoder final : public stream_decoder {
public:
    zstd_decoder() : d_(ZSTD_createDCtx()) {}
    ~zstd_decoder() override { ZSTD_freeDCtx(d_); }
    const char* name() const override { return "zstd"; }
    decode_step decode(std::span<const std::uint8_t>& in, std::span<std::uint8_t>& out, bool) override {
        if (d_ == nullptr) return {decode_step::failed, "cannot start the decompressor"};
        ZSTD_inBuffer ib{in.data(), in.size(), 0};
        ZSTD_outBuffer ob{out.data(), out.size(), 0};
        const std::size_t r = ZSTD_decompressStream(d_, &ob, &ib);
        advance(in, out, in.size() - ib.pos, out.size() - ob.pos);
        if (ZSTD_isError(r)) return {decode_step::failed, ZSTD_getErrorName(r)};
        return {r == 0 ? decode_step::stream_end : decode_step::more};
    }
    void restart() override { ZSTD_DCtx_reset(d_, ZSTD_reset_session_only); }

private:
    ZSTD_DCtx* d_;
};

// libbz2 names its results by code only.
// clang-format off
constexpr prim_entry bzip2_texts[] = {
    {static_cast<std::uint16_t>(BZ_MEM_ERROR), "cannot allocate memory"},
    {static_cast<std::uint16_t>(BZ_DATA_ERROR), "data integrity error (CRC mismatch or corrupt data)"},
    {static_cast<std::uint16_t>(BZ_DATA_ERROR_MAGIC), "not a bzip2 stream (bad magic number)"},
    {static_cast<std::uint16_t>(BZ_PARAM_ERROR), "internal error"},
    {static_cast<std::uint16_t>(BZ_SEQUENCE_ERROR), "internal error"},
    {prim_end, nullptr},
};
// clang-format on

// bzip2 (one or more streams), with the blocks' and the stream's CRCs.
class bzip2_decoder final : public stream_decoder {
public:
    bzip2_decoder() { start(); }
    ~bzip2_decoder() override {
        if (start_result_ == BZ_OK) BZ2_bzDecompressEnd(&b_);
    }
    const char* name() const override { return "bzip2"; }
    decode_step decode(std::span<const std::uint8_t>& in, std::span<std::uint8_t>& out, bool) override {
        if (start_result_ != BZ_OK) return failure(start_result_);
        // The library takes its input through a non-const pointer but does
        // not write to it.
        b_.next_in = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
        b_.avail_in = static_cast<unsigned>(in.size());
        b_.next_out = reinterpret_cast<char*>(out.data());
        b_.avail_out = static_cast<unsigned>(out.size());
        const int r = BZ2_bzDecompress(&b_);
        advance(in, out, b_.avail_in, b_.avail_out);
        if (r == BZ_OK) return {};
        if (r == BZ_STREAM_END) return {decode_step::stream_end};
        return failure(r);
    }
    void restart() override {
        if (start_result_ == BZ_OK) BZ2_bzDecompressEnd(&b_);
        start();
    }

private:
    void start() {
        b_ = bz_stream{};
        start_result_ = BZ2_bzDecompressInit(&b_, 0, 0);
    }
    static decode_step failure(int r) {
        return {decode_step::failed, prim_name(static_cast<std::uint16_t>(r), bzip2_texts)};
    }
    bz_stream b_{};
    int start_result_ = BZ_OK;
};

// The first bytes of each format's stream.
struct stream_format {
    std::array<std::uint8_t, stream_magic_max> magic;
    std::size_t magic_len;
    std::uint8_t first_mask;  // the bits of the first byte that are the magic's
    bool level_digit;         // a digit '1' to '9' follows the magic (bzip2's block size)
    std::unique_ptr<stream_decoder> (*make)();
};

template <class D>
std::unique_ptr<stream_decoder> make_decoder() {
    return std::make_unique<D>();
}

// clang-format off
constexpr stream_format stream_formats[] = {
    {{0x1f, 0x8b, 0x08}, 3, 0xff, false, make_decoder<gzip_decoder>},
    {{0xfd, '7', 'z', 'X', 'Z', 0x00}, 6, 0xff, false, make_decoder<xz_decoder>},
    {{0x28, 0xb5, 0x2f, 0xfd}, 4, 0xff, false, make_decoder<zstd_decoder>},
    // zstd's skippable frame (0x184d2a50 to 0x184d2a5f), which parallel
    // compressors put first.
    {{0x50, 0x2a, 0x4d, 0x18}, 4, 0xf0, false, make_decoder<zstd_decoder>},
    {{'B', 'Z', 'h'}, 3, 0xff, true, make_decoder<bzip2_decoder>},
};
// clang-format on

}  // namespace

std::unique_ptr<stream_decoder> decoder_for(std::span<const std::uint8_t> head) {
    for (const stream_format& f : stream_formats) {
        const std::size_t len = f.magic_len + (f.level_digit ? 1 : 0);
        if (head.size() < len || (head[0] & f.first_mask) != f.magic[0] ||
            !std::equal(f.magic.begin() + 1, f.magic.begin() + f.magic_len, head.begin() + 1))
            continue;
        if (f.level_digit && (head[f.magic_len] < '1' || head[f.magic_len] > '9')) continue;
        return f.make();
    }
    return nullptr;
}

}  // namespace rova
