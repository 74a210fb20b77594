#!/usr/bin/env python3
"""Writes the seed frames of the frame_cutter fuzz target into fuzz/corpus/frame_cutter/.

Each seed is a byte stream; its last byte also picks how the target chunks it.
"""
import pathlib
import struct

out = pathlib.Path(__file__).resolve().parent / "corpus" / "frame_cutter"


def be64(v):
    return struct.pack(">Q", v)


def body(*packets):
    return be64(len(packets)) + b"".join(be64(len(p)) + p for p in packets)


def frame(b):
    return be64(len(b)) + b


ping = bytes([0x02, 0x0A])
seeds = {
    "ping": frame(body(ping)),
    "two_packets": frame(body(ping, bytes([0x0F]))),
    "no_packets": frame(body()),
    "three_frames": frame(body(ping)) + frame(body(bytes([0x0F]))) + frame(body()),
    "count_above_packets": frame(be64(3) + be64(1) + bytes([0x0F])) + frame(body(ping)),
    "length_past_end": frame(be64(1) + be64(9) + bytes([1, 2])) + frame(body(ping)),
    "empty_body": be64(0) + frame(body(ping)),
    "oversized": frame(body(ping)) + be64(1 << 40) + frame(body(ping)),
    "large_packet": frame(body(bytes(range(200)), ping)) + bytes([7]),
}
out.mkdir(parents=True, exist_ok=True)
for name, data in seeds.items():
    (out / name).write_bytes(data)
