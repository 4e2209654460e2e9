// Reads the 8-bit RGB or RGBA, non-interlaced PNG pictures a browser's screenshots are.
import { inflateSync } from 'node:zlib';

export function decodePng(bytes) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
        throw new Error(`png: unsupported picture (depth ${depth}, colour type ${colour}, interlace ${interlace})`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4, 255);
  const previous = Buffer.alloc(stride);
  const row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      row[i] = value & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let c = 0; c < channels; ++c) pixels[(y * width + x) * 4 + c] = row[x * channels + c];
    row.copy(previous);
  }
  return { width, height, pixels };
}

// How many different colours (in steps of 8 per channel) the picture shows inside a box.
export function colourCount(picture, box) {
  const seen = new Set();
  for (let y = Math.floor(box.top); y < Math.min(picture.height, box.bottom); y += 2) {
    for (let x = Math.floor(box.left); x < Math.min(picture.width, box.right); x += 2) {
      const at = (y * picture.width + x) * 4;
      seen.add((picture.pixels[at] >> 3) << 10 | (picture.pixels[at + 1] >> 3) << 5 | picture.pixels[at + 2] >> 3);
    }
  }
  return seen.size;
}
