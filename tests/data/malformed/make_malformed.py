#!/usr/bin/env python3
"""Writes the hand-made damaged picture files next to this script.

A file named none-*.* must decode to no picture, some-*.* to a picture;
either way the decoder must not crash. Run again after adding a case.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(bytes(data))


def gif_screen(width, height, table_bits=1):
    packed = 0x80 | (table_bits - 1)  # global table of 2**table_bits colours
    colours = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])[: 3 << table_bits]
    colours += bytes((3 << table_bits) - len(colours))
    return b"GIF89a" + struct.pack("<HHBBB", width, height, packed, 0, 0) + colours


def gif_image(left, top, width, height, code_size, data):
    out = b"," + struct.pack("<HHHHB", left, top, width, height, 0) + bytes([code_size])
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out += bytes([len(chunk)]) + chunk
    return out + b"\x00"


# Code 4 clears, 5 ends; 1 x 1 pixel of index 1: clear, 1, end in 3-bit codes.
TINY_LZW = bytes([0x4C, 0x01])


def png_chunk(kind, body, crc=None):
    crc = zlib.crc32(kind + body) if crc is None else crc
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)


def png(width, height, idat=None, ihdr_crc=None):
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    raw = b"".join(b"\x00" + bytes(3 * width) for _ in range(min(height, 4)))
    idat = zlib.compress(raw) if idat is None else idat
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr, ihdr_crc) +
            png_chunk(b"IDAT", idat) + png_chunk(b"IEND", b""))


def bmp(width, height, bits=24, header_size=40, compression=0, pixels=b"", colours=0,
        offset=None):
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression,
                       len(pixels), 0, 0, colours, 0)
    info += bytes(max(0, min(header_size, 124) - 40))
    palette = bytes(4 * colours)
    start = 14 + len(info) + len(palette) if offset is None else offset
    head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(palette) + len(pixels), 0, 0, start)
    return head + info + palette + pixels


def ico(entries):
    out = struct.pack("<HHH", 0, 1, len(entries))
    for width, height, size, offset in entries:
        out += struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, size, offset)
    return out


def pcx(xmax, ymax, bits=8, planes=1, bytes_per_line=8, body=b"", xmin=0):
    head = bytearray(128)
    head[0:4] = bytes([0x0A, 5, 1, bits])
    head[4:12] = struct.pack("<HHHH", xmin, 0, xmax, ymax)
    head[65] = planes
    head[66:68] = struct.pack("<H", bytes_per_line)
    return bytes(head) + body


def main():
    # GIF
    write("none-gif-screen-20000x20000.gif",
          gif_screen(20000, 20000) + gif_image(0, 0, 1, 1, 2, TINY_LZW) + b";")
    write("none-gif-screen-zero-wide.gif",
          gif_screen(0, 5) + gif_image(0, 0, 1, 1, 2, TINY_LZW) + b";")
    write("none-gif-lzw-garbage.gif",
          gif_screen(4, 4) + gif_image(0, 0, 4, 4, 2, bytes([0xFF] * 40)) + b";")
    write("none-gif-code-size-12.gif",
          gif_screen(4, 4) + gif_image(0, 0, 4, 4, 12, bytes([0x00] * 8)) + b";")
    write("none-gif-frame-65535-square.gif",
          gif_screen(4, 4) + gif_image(0, 0, 65535, 65535, 2, TINY_LZW) + b";")
    write("none-gif-extension-without-end.gif", gif_screen(4, 4) + b"!\xf9\x04\x01\x00")
    write("some-gif-frame-far-outside.gif",
          gif_screen(4, 4) + gif_image(60000, 60000, 1, 1, 2, TINY_LZW) + b";")
    write("some-gif-no-trailer.gif", gif_screen(1, 1) + gif_image(0, 0, 1, 1, 2, TINY_LZW))
    write("some-gif-bad-control-block-length.gif",
          gif_screen(1, 1) + b"!\xf9\x02\x01\x00\x00" + gif_image(0, 0, 1, 1, 2, TINY_LZW) + b";")
    # PNG
    write("none-png-ihdr-20000x20000.png", png(20000, 20000))
    write("none-png-ihdr-bad-crc.png", png(2, 2, ihdr_crc=0x12345678))
    write("none-png-idat-not-zlib.png", png(2, 2, idat=b"\x00\x01\x02\x03"))
    write("none-png-zero-height.png", png(2, 0))
    # JPEG
    write("none-jpeg-only-markers.jpg", b"\xff\xd8\xff\xd9\xff\xd8\xff\xd9")
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, 65000, 65000, 1) + b"\x01\x11\x00"
    write("none-jpeg-sof-65000-square.jpg", b"\xff\xd8" + sof + b"\xff\xd9")
    write("none-jpeg-sof-zero-components.jpg",
          b"\xff\xd8\xff\xc0" + struct.pack(">HBHHB", 8, 8, 8, 8, 0) + b"\xff\xd9")
    # BMP
    write("none-bmp-height-int-min.bmp", bmp(1, -2**31, pixels=bytes(4)))
    write("none-bmp-width-negative.bmp", bmp(-4, 1, pixels=bytes(12)))
    write("none-bmp-header-size-huge.bmp", bmp(1, 1, header_size=0x7FFFFFFF, pixels=bytes(4)))
    write("none-bmp-pixels-missing.bmp", bmp(100, 100, pixels=bytes(10)))
    write("none-bmp-palette-cut-off.bmp", bmp(2, 2, bits=8, colours=200)[:70])
    write("none-bmp-rle8-top-down.bmp", bmp(2, -2, bits=8, compression=1, pixels=b"\x02\x01\x00\x01"))
    write("none-bmp-rle-wrong-depth.bmp", bmp(2, 2, bits=24, compression=1, pixels=b"\x02\x01\x00\x01"))
    write("some-bmp-rle8-runs-past-edges.bmp",
          bmp(2, 2, bits=8, compression=1, colours=2,
              pixels=b"\xff\x01\x00\x02\xff\xff\x05\x01\x00\x03\x01\x01\x01"))
    write("some-bmp-offset-beyond-file.bmp", bmp(1, 1, pixels=bytes(4), offset=0xFFFFFF))
    # Icons
    write("none-ico-offset-beyond-file.ico", ico([(16, 16, 40, 0x7FFFFFFF)]))
    write("none-ico-points-at-itself.ico", ico([(16, 16, 0xFFFFFFFF, 0)]))
    write("none-ico-thousands-of-empty-entries.ico", ico([(0, 0, 0, 6)] * 5000))
    # PCX
    write("none-pcx-right-left-of-left.pcx", pcx(5, 3, xmin=10, body=bytes(64)))
    write("none-pcx-cut-off-lines.pcx", pcx(7, 7, body=b"\xc4\x01"))
    write("none-pcx-two-bit-four-planes.pcx", pcx(7, 0, bits=2, planes=4, body=bytes(64)))
    write("none-pcx-zero-length-runs.pcx", pcx(7, 0, body=b"\xc0\x01" * 2000))
    write("none-pcx-16384x16384.pcx", pcx(16383, 16383, bytes_per_line=16384, body=b"\xff\x00" * 100))


if __name__ == "__main__":
    main()
