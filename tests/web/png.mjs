// Reads the PNG pictures Chromium takes (8-bit RGB or RGBA, not interlaced) into RGBA pixels, and
// measures them: what the browser test checks a screenshot by.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
        throw new Error(`PNG kind not read here: depth ${depth}, colour ${colour}, interlace ${interlace}`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : null;
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[x - channels] : 0;
      const b = up ? up[x] : 0;
      const c = up && x >= channels ? up[x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[x] = value & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0, j = 0; i < width * height; ++i, j += channels) {
    rgba[i * 4] = rows[j];
    rgba[i * 4 + 1] = rows[j + 1];
    rgba[i * 4 + 2] = rows[j + 2];
    rgba[i * 4 + 3] = channels === 4 ? rows[j + 3] : 255;
  }
  return { width, height, rgba };
}

// The share of pixels in the band of rows [i_Top, i_Bottom) (fractions of the height) that
// i_Test accepts; i_Test gets r, g, b.
export function share(image, top, bottom, test) {
  const from = Math.floor(top * image.height), to = Math.floor(bottom * image.height);
  let hits = 0, all = 0;
  for (let y = from; y < to; ++y)
    for (let x = 0; x < image.width; ++x) {
      const i = (y * image.width + x) * 4;
      ++all;
      if (test(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2])) ++hits;
    }
  return all ? hits / all : 0;
}

// How many different colours (to 5 bits a channel) the picture has: a blank or one-colour
// picture has one or two.
export function colourCount(image) {
  const seen = new Set();
  for (let i = 0; i < image.rgba.length; i += 4)
    seen.add(((image.rgba[i] >> 3) << 10) | ((image.rgba[i + 1] >> 3) << 5) | (image.rgba[i + 2] >> 3));
  return seen.size;
}
