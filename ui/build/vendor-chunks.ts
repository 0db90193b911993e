/**
 * The third-party code kept out of the core script, each in a chunk of its own. The document
 * preloads those the first screen needs; the 3D renderer's chunk is fetched with the tesseract
 * engine that imports it, once the first screen has painted.
 */
export const VENDOR_CHUNKS = [
  { name: 'vendor-react', test: /[\\/]node_modules[\\/](react|react-dom|scheduler|lucide-react)[\\/]/, preload: true },
  { name: 'vendor-chart', test: /[\\/]node_modules[\\/]uplot[\\/]/, preload: true },
  { name: 'vendor-three', test: /[\\/]node_modules[\\/]three[\\/]/, preload: false },
] as const;
