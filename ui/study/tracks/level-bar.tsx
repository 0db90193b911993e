/** Ten segments, the first `level` of them filled. */
export function LevelBar({ level }: { level: number }) {
  return (
    <span className="study-levelbar" role="img" aria-label={`nível ${level} de 10`}>
      {Array.from({ length: 10 }, (_, index) => (
        <span key={index} className={index < level ? 'study-levelbar__seg study-levelbar__seg--on' : 'study-levelbar__seg'} />
      ))}
    </span>
  );
}
