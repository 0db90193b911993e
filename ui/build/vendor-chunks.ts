/** The third-party code kept out of the core script, each in a chunk of its own the document preloads. */
export const VENDOR_CHUNKS = [
  { name: 'vendor-react', test: /[\\/]node_modules[\\/](react|react-dom|scheduler|lucide-react)[\\/]/ },
  { name: 'vendor-chart', test: /[\\/]node_modules[\\/]uplot[\\/]/ },
  { name: 'vendor-three', test: /[\\/]node_modules[\\/]three[\\/]/ },
] as const;
