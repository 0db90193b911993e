/**
 * The third-party code kept out of the core script, each in a chunk of its own. The core script
 * imports those the application needs to start; the others come with the code that imports them:
 * the 3D renderer's with the tesseract engine, once the first screen has painted, and the charts'
 * with the pages that draw charts.
 */
export const VENDOR_CHUNKS = [
  { name: 'vendor-react', test: /[\\/]node_modules[\\/](react|react-dom|scheduler|lucide-react)[\\/]/, core: true },
  { name: 'vendor-chart', test: /[\\/]node_modules[\\/]uplot[\\/]/, core: false },
  { name: 'vendor-three', test: /[\\/]node_modules[\\/]three[\\/]/, core: false },
] as const;
